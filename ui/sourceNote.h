// The short line beside the choice: where the date and time in the form come from.
#pragma once

#include "settings/cameraSettings.h"

#include <string>

// "card's date, not the clock: 2021-05-20 14:07" (or "the file's own
// date…" off a card) for a file's values, as the file has them; "follows the
// clock" while the clock runs in the form; "set by hand…" once the user has
// typed a date or time of their own.
std::string sourceNote(const CameraSettings* fromFile, bool onCard, bool clockRuns);
