// Reading and replacing a small file without ever blocking on one that is not a
// regular file, and without losing the old contents when a replace fails.
// No toolkit: the settings library and its fuzzer use this alone.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The first bytes of the file at path, at most limit of them. False, with
// nothing read, when path is not a regular file or a link to one (a folder,
// device, pipe or socket is never opened for reading), or it cannot be read.
bool readRegularFile(const char* path, std::size_t limit, std::string& bytes);

// Makes the file at path hold exactly bytes, forced to the storage before it
// returns true. The bytes go to a new file in the same folder, which then
// takes the place of path in one step; a link named path is replaced, not
// followed. An existing regular file keeps its permissions. Where the folder
// takes no new file but the existing file may be written, it is rewritten in
// place. False, with path as it was and no other file left behind, when path
// is not a regular file, may not be written, or any step fails (a rewrite in
// place that fails midway may leave it changed); failure then gets the
// system's text for the step that failed, when given.
bool replaceRegularFile(const char* path, const std::string& bytes, std::string* failure = nullptr);

}  // namespace platform
