// The system's clock, and a toolkit timeout at the turn of the minute: nothing
// wakes the program while no call is asked for.
#pragma once

#include "ui/clock.h"

class RunningClock : public Clock {
public:
    RunningClock() = default;
    ~RunningClock() override { callAtNextMinute(nullptr); }
    RunningClock(const RunningClock&) = delete;
    RunningClock& operator=(const RunningClock&) = delete;

    std::time_t now() const override;
    void callAtNextMinute(std::function<void()> turned) override;

private:
    static void wake(void* clock);

    std::function<void()> call;
};
