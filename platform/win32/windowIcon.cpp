#include "platform/windowIcon.h"
#include "platform/win32/iconSizes.h"
#include "platform/win32/nativeWindow.h"

#include <windows.h>

#include <FL/Fl_Window.H>

namespace platform {

void setWindowIcons(Fl_Window* window, IconHandle bigIcon, IconHandle smallIcon)
{
    if (!window)
        return;
    // A shown window takes the sizes the system asks for at its DPI from the
    // icon group, so that they stay sharp at 125 to 200 %, where the group has
    // them, and again on a monitor of another scale.
    if (HWND native = nativeWindow(window)) {
        const IconSizes sizes = iconSizesFor(native);
        if (HICON sized = programIconAt(sizes.bigSize))
            bigIcon = sized;
        if (HICON sized = programIconAt(sizes.smallSize))
            smallIcon = sized;
    }
    // The window copies both handles and skips a null one.
    window->icons(static_cast<HICON>(const_cast<void*>(bigIcon)), static_cast<HICON>(const_cast<void*>(smallIcon)));
    if (HWND native = nativeWindow(window))
        keepIconsSizedOn(native);
}

}  // namespace platform
