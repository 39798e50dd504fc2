// A queue of our own on the toolkit's Wayland connection, with the compositor's
// globals announced on it: the toolkit dispatches its default queue, so waiting
// for an answer on ours never runs the toolkit's handlers from inside one of
// its callbacks.
#pragma once

#include <wayland-client.h>

namespace platform {

// A new queue, after one round trip in which listener heard every global.
wl_event_queue* queueWithGlobals(wl_display* display, const wl_registry_listener* listener);

}  // namespace platform
