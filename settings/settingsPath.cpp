#include "settings/settingsPath.h"

#include "settings/cameraSettings.h"

#include <filesystem>

std::string settingsPathIn(const std::string& folder)
{
    return (std::filesystem::path(folder) / settingsFileName).string();
}
