// Hands a thread's result to the event loop, where handler runs with data.
#pragma once

#include <FL/Fl.H>

#include <atomic>
#include <chrono>
#include <thread>

// Queues handler(data) for the event loop's thread. The toolkit's queue of these
// is short; a full one drains as the event loop runs, so this retries until it
// takes the call, or until stop (when given) is set.
inline void handToEventLoop(Fl_Awake_Handler handler, void* data, const std::atomic<bool>* stop = nullptr)
{
    while (Fl::awake(handler, data) != 0 && !(stop && *stop))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
