#include "app/writeNow.h"

#include "settings/nowSettings.h"
#include "settings/settingsPath.h"

#include <cstdio>

int writeNow(const std::string& folder)
{
    const std::string path = settingsPathIn(folder);
    const CameraSettings settings = settingsForNow(path.c_str(), std::time(nullptr));
    std::string failure;
    if (!saveSettings(settings, path.c_str(), &failure)) {
        std::fprintf(stderr, "tq7conf: %s: %s\n", path.c_str(), failure.c_str());
        return 1;
    }
    std::string line = formatSettingsLine(settings);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::printf("%s\n", line.c_str());
    return 0;
}
