#include "platform/display.h"

#include "platform/linux/xErrors.h"

#include <FL/Enumerations.H>
#include <FL/x.H>

#if TQ7_WAYLAND
#include <wayland-client.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

#if TQ7_WAYLAND
// FLTK 1.4 takes Wayland where a compositor answers, unless FLTK_BACKEND asks
// for X11; it ends the process when the backend it was asked for is not there.
enum class Backend { wayland, x11, none };
int waylandError = 0;  // why the compositor could not be reached, when it could not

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
    waylandError = errno;
    return asked && std::strcmp(asked, "wayland") == 0 ? Backend::none : Backend::x11;
}
#endif

#if FL_API_VERSION >= 10400
// FLTK 1.4 sets LC_CTYPE from the environment as it opens the display, and then
// compiles the locale's Compose table for its input method (Xlib's on X11,
// xkbcommon's on Wayland): the UTF-8 one costs a third of a start. The inputs take
// only digits, so the display opens with the environment saying C, which 1.3,
// which leaves the locale alone, does too. Nothing else runs yet: no other thread
// reads the environment while it changes.
class CLocaleWhileOpening {
public:
    CLocaleWhileOpening()
    {
        if (const char* value = std::getenv("LC_ALL")) {
            had = true;
            saved = value;
        }
        setenv("LC_ALL", "C", 1);
    }
    ~CLocaleWhileOpening()
    {
        if (had)
            setenv("LC_ALL", saved.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    CLocaleWhileOpening(const CLocaleWhileOpening&) = delete;
    CLocaleWhileOpening& operator=(const CLocaleWhileOpening&) = delete;

private:
    bool had = false;
    std::string saved;
};

void openToolkitDisplay()
{
    const CLocaleWhileOpening cLocale;
    fl_open_display();
}
#endif

// The failure to reach display variable named (value "" for the default) for errno error.
Failure unreachable(const char* variable, const char* value, int error)
{
    std::string reason = std::string(variable) + "=" + value;
    if (error)
        reason += std::string(": ") + std::strerror(error);
    return Failure{reason};
}

}  // namespace

Result<void> openDisplay()
{
#if TQ7_WAYLAND
    switch (reachableBackend()) {
    case Backend::wayland:
        openToolkitDisplay();
        return {};
    case Backend::none: {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        return unreachable("WAYLAND_DISPLAY", name ? name : "", waylandError);
    }
    case Backend::x11:
        break;
    }
#endif
    // The toolkit's own attempt ends the process with a fatal error; this one lets the caller say why.
    errno = 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const int error = errno;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (x11 && *x11)
            return unreachable("DISPLAY", x11, error);
        if (!wayland || !*wayland)
            return Failure{""};
#if TQ7_WAYLAND
        return unreachable("WAYLAND_DISPLAY", wayland, waylandError);
#else
        return Failure{"DISPLAY is not set, and this build draws on X11 alone"};
#endif
    }
#if FL_API_VERSION >= 10400
    fl_x11_use_display(display);  // 1.4 takes an open connection this way, declared in FL/platform.H
    openToolkitDisplay();
#else
    fl_open_display(display);
#endif
    handleXErrors();  // after the toolkit's, which 1.4 sets in its opening and 1.3 not at all
    return {};
}

}  // namespace platform
