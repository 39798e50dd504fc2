/*
 * Lays the clock over the file's options, then corrects ranges.
 */
#include "settings/nowSettings.h"

#include "settings/rangeRules.h"

CameraSettings settingsForNow(const char* fileName, std::time_t now)
{
    CameraSettings s;
    const bool read = loadSettings(s, fileName);
    // With no, this overwrites options a partly recognised line stored.
    settingsFromClock(s, read ? KeepOptions::yes : KeepOptions::no, now);
    return corrected(s);
}
