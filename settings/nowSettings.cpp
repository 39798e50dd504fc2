#include "settings/nowSettings.h"

#include "settings/fieldRanges.h"

CameraSettings settingsForNow(const char* fileName, std::time_t now)
{
    CameraSettings s;
    const bool keepOptions = loadSettings(s, fileName);
    settingsFromClock(s, keepOptions, now);
    s.year = yearRange.corrected(s.year);
    s.month = monthRange.corrected(s.month);
    s.day = dayRange.corrected(s.day);
    s.hour = hourRange.corrected(s.hour);
    s.minute = minuteRange.corrected(s.minute);
    // The check buttons and the choice hold no more than on or off, first or second.
    s.motion = s.motion != 0;
    s.showDateTime = s.showDateTime != 0;
    s.resolution = s.resolution != 0;
    s.loopRecord = s.loopRecord != 0;
    return s;
}
