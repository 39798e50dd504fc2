// The program icon, built into the executable, given to a toolkit window.
#pragma once

class Fl_Window;

namespace platform {

using IconHandle = const void*;  // an icon of the platform's own kind

// The program icon at size x size pixels, or null when it cannot be had.
IconHandle loadProgramIcon(int size);

// Gives the window both icons; a null handle leaves the default icon for it.
// On Windows a shown window takes, in their place, the program icon at the
// sizes the system asks for at the window's DPI, where it has them.
void setWindowIcons(Fl_Window* window, IconHandle bigIcon, IconHandle smallIcon);

}  // namespace platform
