// A clock for the window's tests: the system's time, moved on to the next
// minute when a test says so, and the minute's call made only then.
#pragma once

#include "ui/clock.h"

#include <ctime>
#include <functional>
#include <utility>

class FakeClock : public Clock {
public:
    std::time_t now() const override { return std::time(nullptr) + ahead; }
    void callAtNextMinute(std::function<void()> turned) override { call = std::move(turned); }

    bool callAsked() const { return bool(call); }
    // Time passes, and no call is made: a timer that is late.
    void pass(std::time_t seconds) { ahead += seconds; }
    // The start of the next minute, and the call asked for, if any.
    void turnMinute()
    {
        pass(60 - now() % 60);
        std::function<void()> turned = std::move(call);
        call = nullptr;
        if (turned)
            turned();
    }

private:
    std::time_t ahead = 0;
    std::function<void()> call;
};
