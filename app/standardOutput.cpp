#include "app/standardOutput.h"

#include "app/errorLine.h"
#include "platform/standardText.h"
#include "platform/texts.h"

#include <string>

int closeStandardOutput(int exitCode)
{
    const platform::Result<void> closed = platform::finishStandardOutput();
    if (closed)
        return exitCode;
    // Named, so that "No space left on device" is not taken for the card's.
    const std::string reason = closed.reason().empty() ? std::string(tr("write error")) : closed.reason();
    sayError(std::string(tr("standard output")) + ": " + reason);
    return exitCode == 0 ? standardOutputFailed : exitCode;
}
