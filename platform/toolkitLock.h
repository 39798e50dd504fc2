// The toolkit's lock, taken once on the GUI thread before any window exists, and
// the one way another thread hands its result back to the event loop.
#pragma once

#include "platform/result.h"

#include <FL/Fl.H>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

// Takes the lock and makes the toolkit's queue of handed-back calls; fails, with
// the system's reason, when what the lock needs cannot be had and the start must end.
Result<void> takeToolkitLock();

// Queues handler(data) for the event loop's thread. The toolkit's queue of these
// is short; a full one drains as the event loop runs, so this retries until it
// takes the call, or until stop (when given) is set.
inline void handToEventLoop(Fl_Awake_Handler handler, void* data, const std::atomic<bool>* stop = nullptr)
{
    while (Fl::awake(handler, data) != 0 && !(stop && *stop))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The toolkit makes the queue, and the mutex that guards it, on the first call
// that queues, without a guard of its own: two threads that queue first at once
// corrupt it. One call on the GUI thread, before any other thread runs, makes both.
inline void makeEventLoopQueue()
{
    handToEventLoop([](void*) {}, nullptr);
}

}  // namespace platform
