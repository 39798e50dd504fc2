// Raising a native window of this program, apart from the toolkit, so that the
// Wine probe can drive it with a window of its own.
#pragma once

#include <windows.h>

namespace platform {

// Restores an iconified or hidden window, raises it and makes it the
// foreground window, so that the keyboard goes to it.
void bringUp(HWND window);

}  // namespace platform
