#include "settings/settingsPath.h"

#include "settings/cameraSettings.h"

#include <filesystem>

// Paths are UTF-8 throughout the program. On Windows a path made from a plain
// string reads it in the ANSI code page, and string() gives back whatever the
// library's narrow encoding is; u8path and u8string keep UTF-8 on every system.
std::string settingsPathIn(const std::string& folder)
{
    return (std::filesystem::u8path(folder) / settingsFileName).u8string();
}
