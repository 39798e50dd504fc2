// The range rules of the settings: what the recorder can be set to, and the
// value that replaces anything else. The window and a write without the window
// apply the same rules, through corrected. Plain code.
#pragma once

#include "settings/cameraSettings.h"

#include <cstdint>

// One date or time field: where it lies in the settings, its accepted range and
// its fallback. Walked in this order, the date's fields first.
struct DateTimeField {
    int32_t CameraSettings::*member;
    int32_t lowest;
    int32_t highest;
    int32_t fallback;
};

extern const DateTimeField dateTimeFields[5];  // year, month, day, hour, minute

// Days in month (1 to 12) of year, by the Gregorian calendar.
int32_t daysInMonth(int32_t year, int32_t month);

// settings with every field in its range: a year below 2000 becomes 2000, a
// month outside 1 to 12 and a day outside its month (Feb 30, Apr 31, Feb 29 of a
// common year) become 1, an hour outside 0 to 23 and a minute outside 0 to 59
// become 0, and the four options 0 or 1 (the resolution 0 for the first choice,
// 1 for any other). The seconds are left as they are.
CameraSettings corrected(const CameraSettings& settings);
