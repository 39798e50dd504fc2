// What a write of the current time without the window puts into "time.txt":
// exactly the line that Set now and Write in the window would give.
#pragma once

#include "settings/cameraSettings.h"

#include <ctime>

// The clock at now, with the options of the valid line in fileName, or the
// defaults when there is none; corrected by the range rules, as the form is.
CameraSettings settingsForNow(const char* fileName, std::time_t now);
