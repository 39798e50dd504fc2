#include "ui/sourceNote.h"

#include "platform/texts.h"

#include <cstdio>

namespace {

// TRANSLATORS: beside Resolution, when the date and time shown follow the computer's clock.
const char* const clockText = trNoop("follows the clock");
// TRANSLATORS: beside Resolution, once a date or time has been typed.
const char* const handText = trNoop("set by hand; Set now follows the clock");
// TRANSLATORS: %s is the date and time read from the card's time.txt, as 2026-05-01 12:30;
// Write writes it back unless the user changes it.
const char* const cardText = trNoop("card's date, not the clock: %s");
// TRANSLATORS: %s is the date and time read from time.txt in a folder, as 2026-05-01 12:30.
const char* const fileText = trNoop("file's date, not the clock: %s");

}  // namespace

std::string sourceNote(const CameraSettings* fromFile, bool onCard, bool clockRuns)
{
    if (!fromFile)
        return tr(clockRuns ? clockText : handText);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", fromFile->year, fromFile->month, fromFile->day,
                  fromFile->hour, fromFile->minute);
    return filled(tr(onCard ? cardText : fileText), {stamp});
}
