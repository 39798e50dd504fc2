#include "app/writeNow.h"

#include "app/errorLine.h"
#include "platform/standardText.h"
#include "platform/texts.h"
#include "settings/nowSettings.h"
#include "settings/settingsPath.h"

int writeNow(const std::string& folder)
{
    const std::string path = settingsPathIn(folder);
    const CameraSettings settings = settingsForNow(path.c_str(), std::time(nullptr));
    const platform::Result<void> saved = saveSettings(settings, path.c_str());
    if (!saved) {
        // The file layer's own reasons in the chosen language; the system's words stay as they are.
        sayError(path + ": " + tr(saved.reason().c_str()));
        return 1;
    }
    std::string line = formatSettingsLine(settings);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    platform::writeStandard(platform::StandardStream::output, line + "\n");
    return 0;
}
