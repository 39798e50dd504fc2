#include "settings/rangeRules.h"

#include <climits>

const DateTimeField dateTimeFields[5] = {
    {&CameraSettings::year, 2000, INT32_MAX, 2000},  // no upper bound
    {&CameraSettings::month, 1, 12, 1},
    {&CameraSettings::day, 1, 31, 1},  // and at most its month's length, below
    {&CameraSettings::hour, 0, 23, 0},
    {&CameraSettings::minute, 0, 59, 0},
};

int32_t daysInMonth(int32_t year, int32_t month)
{
    static const int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[(month - 1) % 12];
}

CameraSettings corrected(const CameraSettings& settings)
{
    CameraSettings s = settings;
    for (const DateTimeField& field : dateTimeFields) {
        int32_t& value = s.*field.member;
        if (value < field.lowest || value > field.highest)
            value = field.fallback;
    }
    // The recorder's clock cannot be set to a day its month does not have.
    if (s.day > daysInMonth(s.year, s.month))
        s.day = 1;
    s.motion = s.motion != 0;
    s.showDateTime = s.showDateTime != 0;
    s.resolution = s.resolution != 0;
    s.loopRecord = s.loopRecord != 0;
    return s;
}
