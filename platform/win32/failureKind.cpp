/*
 * Sorts Win32 error codes into a few failure kinds and pairs that kind with the system's message
 * for the same code.
 */
#include "platform/win32/failureKind.h"

#include "platform/win32/systemMessage.h"

namespace platform {

FailureKind failureKindOf(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FailureKind::full;
    case ERROR_WRITE_PROTECT:
        return FailureKind::writeProtected;
    case ERROR_ACCESS_DENIED:
        return FailureKind::noPermission;
    case ERROR_NOT_READY:  // the card was pulled, or its reader is empty
    case ERROR_DEVICE_REMOVED:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FailureKind::gone;
    // Codes not listed end here, even ERROR_SUCCESS, so this kind alone does not prove that a step
    // failed.
    default:
        return FailureKind::other;
    }
}

Failure systemFailure(DWORD error) { return Failure{systemMessage(error), failureKindOf(error)}; }

}  // namespace platform
