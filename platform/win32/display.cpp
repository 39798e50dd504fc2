#include "platform/display.h"

namespace platform {

// Windows always has a desktop to show the window on.
Result<void> openDisplay() { return {}; }

}  // namespace platform
