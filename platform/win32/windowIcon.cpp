#include "platform/windowIcon.h"

#include <windows.h>

#include <FL/Fl_Window.H>

namespace platform {

void setWindowIcons(Fl_Window* window, IconHandle bigIcon, IconHandle smallIcon)
{
    if (!window)
        return;
    // The window copies both handles and skips a null one.
    window->icons(static_cast<HICON>(const_cast<void*>(bigIcon)), static_cast<HICON>(const_cast<void*>(smallIcon)));
}

}  // namespace platform
