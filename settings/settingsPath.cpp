#include "settings/settingsPath.h"

#include "settings/cameraSettings.h"

#include <filesystem>

// Paths are UTF-8 throughout the program. A path made from a plain string, or
// turned back with string(), takes the ANSI code page on Windows instead.
std::string settingsPathIn(const std::string& folder)
{
    return (std::filesystem::u8path(folder) / settingsFileName).u8string();
}
