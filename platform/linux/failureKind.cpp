/*
 * Sorts errno values into a few kinds of failure, and pairs the kind with the system's words for
 * the same errno.
 */
#include "platform/linux/failureKind.h"

#include "platform/systemWords.h"

#include <cerrno>

namespace platform {

FailureKind failureKindOf(int error)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota counts as full, though the drive may have room.
    case EDQUOT:
        return FailureKind::full;
    case EROFS:
        return FailureKind::writeProtected;
    case EACCES:
    case EPERM:
        return FailureKind::noPermission;
    case ENOENT:  // the folder, or the drive under it, went away
    case ENODEV:
    case ENXIO:
    case ESTALE:
        return FailureKind::gone;
    default:
        return FailureKind::other;
    }
}

Failure systemFailure(int error) { return Failure{systemWords(error), failureKindOf(error)}; }

}  // namespace platform
