// A clock that wakes the window at each turn of the minute, and only while it
// runs: nothing wakes the program otherwise.
#pragma once

#include <functional>

class RunningClock {
public:
    explicit RunningClock(std::function<void()> minuteTurned) : turned(std::move(minuteTurned)) {}
    ~RunningClock() { stop(); }
    RunningClock(const RunningClock&) = delete;
    RunningClock& operator=(const RunningClock&) = delete;

    // From now on minuteTurned runs in the event loop just after each minute begins.
    void start();
    void stop();
    bool runs() const { return running; }

private:
    static void wake(void* clock);
    void arm();

    std::function<void()> turned;
    bool running = false;
};
