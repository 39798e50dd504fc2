/*
 * Combines the file's saved options with the clock's time.
 */
#include "settings/nowSettings.h"

#include "settings/rangeRules.h"

CameraSettings settingsForNow(const char* fileName, std::time_t now)
{
    CameraSettings s;
    const bool keepOptions = loadSettings(s, fileName);
    // Also overwrites any options a failed load stored.
    settingsFromClock(s, keepOptions, now);
    return corrected(s);
}
