#include "ui/sourceNote.h"

#include <cstdio>

std::string sourceNote(const CameraSettings* fromFile, bool onCard, bool clockRuns)
{
    if (!fromFile)
        return clockRuns ? "follows the clock" : "";
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", fromFile->year, fromFile->month, fromFile->day,
                  fromFile->hour, fromFile->minute);
    return std::string(onCard ? "on the card: " : "in time.txt: ") + stamp;
}
