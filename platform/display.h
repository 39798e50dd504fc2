// Whether a screen is there to show the window on.
#pragma once

namespace platform {

// Connects the toolkit to the screen. False, with nothing shown, when there is none.
bool openDisplay();

}  // namespace platform
