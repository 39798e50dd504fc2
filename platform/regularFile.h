// Reading and replacing a small file without ever blocking on one that is not a
// regular file, and without losing the old contents when a replace fails.
// No toolkit: the settings library and its fuzzer use this alone.
#pragma once

#include "platform/result.h"

#include <cstddef>
#include <string>

namespace platform {

// The first bytes of the file at path, at most limit of them. A failure, with
// the system's words, when path is not a regular file or a link to one (a
// folder, device, pipe or socket is never opened for reading), or it cannot be read.
Result<std::string> readRegularFile(const char* path, std::size_t limit);

// Makes the file at path hold exactly bytes, forced to the storage before it
// returns true: a card pulled then holds them. The bytes go to a new file in
// the same folder, which then takes the place of path in one step; every step
// works in the folder as opened once, never through a link, and a link named
// path is replaced, not followed. Temporary files an interrupted replace left
// there are removed. An existing regular file keeps its permissions, its FAT
// attributes and the case of its name where the file system ignores case; one
// without any write bit is refused, also for root. Where the folder takes no
// new file but the existing file may be written, and on Linux on a FAT or
// exFAT card where the existing file has the bytes' length, it is rewritten
// in place.
// A failure, with the system's text for the step that failed and its kind,
// when path is not a regular file, may not be written, or a step
// fails: before the new file took the name, path is as it was and no other
// file is left behind (a rewrite in place that fails puts the old bytes back,
// and only where that fails too may leave it changed); when a sync after that
// fails, path may hold the old bytes or the new ones, and the replace may be repeated.
Result<void> replaceRegularFile(const char* path, const std::string& bytes);

}  // namespace platform
