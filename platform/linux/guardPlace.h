// Where the one-instance guard of this user lives: the first usable of
// $XDG_RUNTIME_DIR, /run/user/UID and ~/.cache/tq7conf, so that every start of
// the same user, whatever its environment, finds the same place.
#pragma once

#include <string>

namespace platform {

struct GuardPlace {
    int directory = -1;  // open, checked: a folder of this user's alone
    int lockFile = -1;   // the guard's lock file in it, open for writing
    std::string path;    // the folder, for messages
    // When no place is usable: the last one tried and why it is not, for one line.
    std::string where;
    std::string reason;
};

// Opens the guard's place for the lock file name + ".lock". Each folder is
// opened without following a link and kept only when it belongs to this user
// with no group or other bits; ~/.cache/tq7conf is made (0700) when missing.
GuardPlace openGuardPlace(const char* name);

void closeGuardPlace(GuardPlace& place);

}  // namespace platform
