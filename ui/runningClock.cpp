#include "ui/runningClock.h"

#include <FL/Fl.H>

#include <chrono>

namespace {

// Seconds from now to just past the next turn of the minute: a little late
// rather than early, so the clock read then shows the new minute.
double secondsToNextMinute()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const long long intoMinute = sinceEpoch % 60000;
    return (60000 - intoMinute) / 1000.0 + 0.05;
}

}  // namespace

std::time_t RunningClock::now() const { return std::time(nullptr); }

void RunningClock::callAtNextMinute(std::function<void()> turned)
{
    if (call)
        Fl::remove_timeout(wake, this);
    call = std::move(turned);
    if (call)
        Fl::add_timeout(secondsToNextMinute(), wake, this);
}

void RunningClock::wake(void* data)
{
    RunningClock* clock = static_cast<RunningClock*>(data);
    const std::function<void()> turned = std::move(clock->call);
    clock->call = nullptr;
    turned();  // may ask for the next call
}
