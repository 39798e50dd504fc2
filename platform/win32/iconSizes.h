// The program icon at the sizes that the system asks for at a window's DPI.
// No toolkit, so that the Wine probe runs it.
#pragma once

#include <windows.h>

namespace platform {

struct IconSizes {
    int bigSize;    // Alt+Tab and the taskbar
    int smallSize;  // the title bar
};

// SM_CXICON and SM_CXSMICON at dpi (96 is 100 %): 32 and 16 there, 64 and 32 at 192.
IconSizes iconSizesAt(UINT dpi);

// The same at the DPI of the monitor that window is on, as the system gives it
// to a program that is DPI aware (the system's DPI to one that is not).
IconSizes iconSizesFor(HWND window);

// The program icon at exactly size pixels, made by the system from the group's
// nearest image, or null without the resource. Loaded once for each size and
// kept: a shared load (LR_SHARED) may give back an icon of another size.
HICON programIconAt(int size);

// From now on window takes the program icon at the sizes for its new DPI
// whenever that changes (it was moved to a monitor of another scale).
void keepIconsSizedOn(HWND window);

}  // namespace platform
