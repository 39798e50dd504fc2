#include "app/standardOutput.h"

#include "platform/standardText.h"

#include <string>

int closeStandardOutput(int exitCode)
{
    const platform::Result<void> closed = platform::finishStandardOutput();
    if (closed)
        return exitCode;
    const std::string reason = closed.reason().empty() ? "" : ": " + closed.reason();
    platform::writeStandard(platform::StandardStream::error, "tq7conf: write error" + reason + "\n");
    return 1;
}
