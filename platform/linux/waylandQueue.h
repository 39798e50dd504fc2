// A queue of our own on the toolkit's Wayland connection, and the compositor's
// globals bound on it: the toolkit dispatches its default queue, so waiting for
// an answer on ours never runs the toolkit's handlers from inside one of its
// callbacks.
#pragma once

#include <wayland-client.h>

#include <functional>

namespace platform {

// The compositor's global of interface, bound at version on our queue when first
// asked for (the queue and the list of globals are made by one round trip on
// first use); null where the compositor has none.
void* ownGlobal(wl_display* display, const wl_interface* interface, uint32_t version);

// Round trips on our queue until answered() says so, two at most.
void waitOnOwnQueue(wl_display* display, const std::function<bool()>& answered);

}  // namespace platform
