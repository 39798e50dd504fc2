// The kind of a failure, from the system's error code of the step that failed.
#pragma once

#include "platform/result.h"

#include <windows.h>

namespace platform {

FailureKind failureKindOf(DWORD error);

// The failure of a step that ended with error: the system's words and their kind.
Failure systemFailure(DWORD error);

}  // namespace platform
