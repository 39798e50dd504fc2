// The folder of the running program, from the kernel: no search path and nothing
// the environment names decides where its catalogs and its window's library are.
#pragma once

#include <string>

namespace platform {

// The folder without a final slash; /usr/bin, where the package puts the
// program, should the kernel not say.
std::string programFolder();

}  // namespace platform
