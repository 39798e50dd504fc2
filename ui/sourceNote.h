// The short line beside the choice: where the date and time in the form come from.
#pragma once

#include "settings/cameraSettings.h"

#include <string>

// "on the card: 2021-05-20 14:07" (or "in time.txt: …" off a card) for a file's
// values, as the file has them; "follows the clock" while the clock runs in the
// form; empty once the user has typed a date or time of their own.
std::string sourceNote(const CameraSettings* fromFile, bool onCard, bool clockRuns);
