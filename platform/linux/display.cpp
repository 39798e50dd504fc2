#include "platform/display.h"

#include <FL/x.H>

namespace platform {

bool openDisplay()
{
    // The toolkit's own attempt ends the process with a fatal error; this one lets the caller say why.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    fl_open_display(display);
    return true;
}

}  // namespace platform
