// Where the one-instance guard of this user lives: the first usable of
// $XDG_RUNTIME_DIR, /run/user/UID and ~/.cache/tq7conf, so that every start of
// the same user, whatever its environment, finds the same place.
#pragma once

#include "platform/linux/uniqueFd.h"
#include "platform/result.h"

#include <string>

namespace platform {

struct GuardPlace {
    UniqueFd directory;  // open, checked: a folder of this user's alone
    UniqueFd lockFile;   // the guard's lock file in it, open for writing
    std::string path;    // the folder, for messages
};

// Opens the guard's place for the lock file name + ".lock". Each folder is
// opened without following a link and kept only when it belongs to this user
// with no group or other bits; ~/.cache/tq7conf is made (0700) when missing.
// When none is usable: the failure says why the last one tried is not, and
// tried names that one (a folder or the lock file in it), for one line.
Result<GuardPlace> openGuardPlace(const char* name, std::string& tried);

}  // namespace platform
