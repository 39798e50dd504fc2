#include "platform/parentConsole.h"

namespace platform {

// A program here inherits the descriptors of its caller, whatever they are.
void attachParentConsole() {}

}  // namespace platform
