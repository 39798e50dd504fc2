#include "platform/desktopDpi.h"

#include <FL/x.H>

namespace platform {

std::string desktopDpi()
{
    if (!fl_display)
        return std::string();
    const char* dpi = XGetDefault(fl_display, "Xft", "dpi");  // the resource database that xrdb loads
    return dpi ? dpi : std::string();
}

}  // namespace platform
