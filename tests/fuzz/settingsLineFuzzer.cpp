// Feeds arbitrary bytes to the line reader: it must not crash, hang or read out of bounds,
// and whatever it accepts must format into a line that reads back to the same values,
// unless the line is too long to be written whole.
#include "settings/cameraSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string line = input.substr(0, input.find('\n'));
    CameraSettings settings;
    splitString(input, ' ');
    readNumber(input);
    if (firstLine(input).size() >= firstLineBound)
        std::abort();  // a line that fills the bound is never taken
    if (parseSettingsLine(line, settings) && settings.year >= 0 && settings.month >= 0 && settings.day >= 0 &&
        settings.hour >= 0 && settings.minute >= 0 && settings.motion >= 0) {
        std::string written = formatSettingsLine(settings);
        if (written.size() < 2 || written.compare(written.size() - 2, 2, "\r\n") != 0)
            return 0;  // cut: no line end
        written.erase(written.size() - 2);
        CameraSettings reread;
        if (!parseSettingsLine(written, reread) || reread.year != settings.year || reread.month != settings.month ||
            reread.day != settings.day || reread.hour != settings.hour || reread.minute != settings.minute ||
            reread.motion != settings.motion || reread.showDateTime != settings.showDateTime ||
            reread.resolution != settings.resolution || reread.loopRecord != settings.loopRecord)
            std::abort();
    }
    return 0;
}
