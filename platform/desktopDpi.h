// The resolution that the desktop asks programs to draw at.
#pragma once

#include <string>

namespace platform {

// The text of the screen's Xft.dpi resource ("192"), as X programs read it; empty
// where there is none. The display must be open. Windows programs scale through
// the manifest's DPI awareness instead, so the Windows side says nothing.
std::string desktopDpi();

}  // namespace platform
