// Small text files read whole: /proc and sysfs entries, the system's locale files.
#pragma once

#include <string>

namespace platform {

// All of the file at path, read to its end; empty when it cannot be opened or
// read. Never blocks on a FIFO or device, and uses no C++ streams (their locale
// machinery would come into every start).
std::string fileText(const std::string& path);

}  // namespace platform
