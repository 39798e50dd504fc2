// The kind of a failure, from the errno of the step that failed.
#pragma once

#include "platform/result.h"

namespace platform {

FailureKind failureKindOf(int error);

// The failure of a step that set errno to error: the system's words and their kind.
Failure systemFailure(int error);

}  // namespace platform
