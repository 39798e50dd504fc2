// Whether a path lies in a folder, by whole names. Plain code, the same on every
// system: a Windows path may come with '\' or '/', a Linux one has '/' only.
#pragma once

#include <string>

namespace platform {

// A separator between names: '/' or '\'.
inline bool separator(char c) { return c == '/' || c == '\\'; }

// Whether path is folder or lies below it, compared by whole names.
inline bool pathWithin(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
        return false;
    return path.size() == folder.size() || separator(folder.back()) || separator(path[folder.size()]);
}

}  // namespace platform
