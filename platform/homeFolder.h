// The user's home folder. No toolkit.
#pragma once

#include <string>

namespace platform {

// The user's home folder ($HOME, else the account's; %USERPROFILE% on Windows),
// UTF-8, empty when unknown.
std::string homeFolder();

// The folder that the footer writes as "~" ("~/cards" below it): the home
// folder on Linux, whose users read ~ so. None on Windows: its users read the
// path as it is, the profile folder by its own name (C:\Users\anna).
std::string folderShownAsTilde();

}  // namespace platform
