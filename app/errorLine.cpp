/*
 * Builds the whole line first, then hands it to standard error in one call.
 */
#include "app/errorLine.h"

#include "platform/standardText.h"

void sayError(const std::string& line)
{
    platform::writeStandard(platform::StandardStream::error, "tq7conf: " + line + "\n");
}
