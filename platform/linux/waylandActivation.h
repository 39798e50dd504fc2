// Bringing a window up on Wayland, where a client cannot raise or focus itself:
// the compositor is asked to activate it (xdg-activation-v1).
#pragma once

class Fl_Window;

namespace platform {

// Asks for the shown window's activation with token, the one a later start
// handed over; without a token, with one asked for on the window's own surface,
// which the compositor may take as the window wanting attention. Does nothing
// where the compositor offers no activation.
void activateWaylandWindow(Fl_Window* window, const char* token);

}  // namespace platform
