// Bringing the program's own window to the front.
#pragma once

class Fl_Window;

namespace platform {

// Restores the shown window if it is iconified or unmapped, raises it and
// gives it the keyboard.
void bringWindowUp(Fl_Window* window);

}  // namespace platform
