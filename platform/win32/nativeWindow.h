// The toolkit's window as the native window that the platform layer works on.
#pragma once

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace platform {

// The window's handle once it is shown, else null.
inline HWND nativeWindow(Fl_Window* window) { return window && window->shown() ? fl_xid(window) : nullptr; }

}  // namespace platform
