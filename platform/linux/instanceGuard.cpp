// Placeholder until the guard lands: every start is the first.
#include "platform/instanceGuard.h"

namespace platform {

bool acquireInstanceGuard(const char*) { return true; }

void releaseInstanceGuard() {}

void raiseRunningInstance(const char*) {}

}  // namespace platform
