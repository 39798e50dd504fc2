#include "app/standardOutput.h"

#include "platform/standardText.h"

#include <string>

int closeStandardOutput(int exitCode)
{
    const platform::Result<void> closed = platform::finishStandardOutput();
    if (closed)
        return exitCode;
    // Named, so that "No space left on device" is not taken for the card's.
    const std::string reason = closed.reason().empty() ? "write error" : closed.reason();
    platform::writeStandard(platform::StandardStream::error, "tq7conf: standard output: " + reason + "\n");
    return exitCode == 0 ? standardOutputFailed : exitCode;
}
