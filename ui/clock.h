// The time the window shows and writes, and the turn of the minute it follows:
// RunningClock in the program, a clock the tests set in theirs.
#pragma once

#include <ctime>
#include <functional>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() const = 0;
    // Calls turned once, in the event loop, just after the next minute begins;
    // an earlier call asked for is dropped. An empty turned asks for none.
    virtual void callAtNextMinute(std::function<void()> turned) = 0;
};
