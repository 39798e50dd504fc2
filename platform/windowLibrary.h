// The window's own library, where the build makes one (Linux with the toolkit's
// shared library): loaded only by a start that shows the window.
#pragma once

#include "platform/result.h"

#include <string>

namespace platform {

// The address of name in the window's library, loaded at the first call: the
// failure says why it cannot be had (no library, or no such name in it).
Result<void*> windowLibrarySymbol(const char* name);

// The file the library is loaded from.
std::string windowLibraryPath();

}  // namespace platform
