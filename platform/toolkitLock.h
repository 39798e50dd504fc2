// The toolkit's lock, taken once on the GUI thread before any window exists.
#pragma once

#include "platform/result.h"

namespace platform {

// Takes the lock; fails, with the system's reason, when what the lock needs
// cannot be had and the start must end.
Result<void> takeToolkitLock();

}  // namespace platform
