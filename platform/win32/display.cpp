#include "platform/display.h"

namespace platform {

// Windows always has a desktop to show the window on.
bool openDisplay() { return true; }

}  // namespace platform
