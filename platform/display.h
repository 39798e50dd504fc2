// Whether a screen is there to show the window on.
#pragma once

#include "platform/result.h"

namespace platform {

// Connects the toolkit to the screen. A failure, with nothing shown, when there
// is none: its reason names the display and what the system said of it, and is
// empty where no display is named at all (neither WAYLAND_DISPLAY nor DISPLAY).
Result<void> openDisplay();

}  // namespace platform
