#include "platform/display.h"

#include <FL/Enumerations.H>
#include <FL/x.H>

namespace platform {

bool openDisplay()
{
    // The toolkit's own attempt ends the process with a fatal error; this one lets the caller say why.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
#if FL_API_VERSION >= 10400
    fl_x11_use_display(display);  // 1.4 takes an open connection this way, declared in FL/platform.H
    fl_open_display();
#else
    fl_open_display(display);
#endif
    return true;
}

}  // namespace platform
