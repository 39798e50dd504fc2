#include "ui/sourceNote.h"

#include <cstdio>

namespace {

const char* const clockText = "follows the clock";
const char* const cardText = "on the card: ";
const char* const fileText = "in time.txt: ";

}  // namespace

std::string sourceNote(const CameraSettings* fromFile, bool onCard, bool clockRuns)
{
    if (!fromFile)
        return clockRuns ? clockText : "";
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", fromFile->year, fromFile->month, fromFile->day,
                  fromFile->hour, fromFile->minute);
    return std::string(onCard ? cardText : fileText) + stamp;
}
