#include "platform/display.h"

#include "platform/linux/xErrors.h"

#include <FL/Enumerations.H>
#include <FL/x.H>

#if TQ7_WAYLAND
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#endif

namespace platform {

namespace {

#if TQ7_WAYLAND
// FLTK 1.4 takes Wayland where a compositor answers, unless FLTK_BACKEND asks
// for X11; it ends the process when the backend it was asked for is not there.
enum class Backend { wayland, x11, none };

Backend reachableBackend()
{
    const char* asked = std::getenv("FLTK_BACKEND");
    if (asked && std::strcmp(asked, "x11") == 0)
        return Backend::x11;
    // Where the connection would lack its folder, libwayland would only say so on standard error.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool placed = std::getenv("WAYLAND_SOCKET") || (name && name[0] == '/') || (runtime && *runtime);
    if (!placed)
        return asked && std::strcmp(asked, "wayland") == 0 ? Backend::none : Backend::x11;
    if (wl_display* display = wl_display_connect(nullptr)) {
        wl_display_disconnect(display);
        return Backend::wayland;
    }
    return asked && std::strcmp(asked, "wayland") == 0 ? Backend::none : Backend::x11;
}
#endif

}  // namespace

bool openDisplay()
{
#if TQ7_WAYLAND
    switch (reachableBackend()) {
    case Backend::wayland:
        fl_open_display();
        return true;
    case Backend::none:
        return false;
    case Backend::x11:
        break;
    }
#endif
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
    handleXErrors();  // after the toolkit's, which 1.4 sets in its opening and 1.3 not at all
    return true;
}

}  // namespace platform
