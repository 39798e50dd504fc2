// The toolkit's lock, taken once on the GUI thread before any window exists.
#pragma once

#include <string>

namespace platform {

// Takes the lock; false, with the system's reason in problem, when what the
// lock needs cannot be had and the start must end.
bool takeToolkitLock(std::string& problem);

}  // namespace platform
