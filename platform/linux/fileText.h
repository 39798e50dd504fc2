// Small text files read whole: /proc and sysfs entries, the system's locale files.
#pragma once

#include "platform/result.h"

#include <string>

namespace platform {

// All of the file at path, read to its end, or the system's reason when it
// cannot be opened or read (a read that fails midway gives no part of it).
// Never blocks on a FIFO or device, and uses no C++ streams or stdio buffers
// (their locale machinery and buffers would come into every start).
Result<std::string> fileText(const std::string& path);

}  // namespace platform
