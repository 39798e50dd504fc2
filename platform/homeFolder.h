// The user's home folder. No toolkit.
#pragma once

#include <string>

namespace platform {

// The user's home folder ($HOME, else the account's; %USERPROFILE% on Windows),
// UTF-8, empty when unknown.
std::string homeFolder();

}  // namespace platform
