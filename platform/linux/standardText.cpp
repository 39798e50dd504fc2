#include "platform/standardText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

void writeStandard(StandardStream stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream == StandardStream::output ? stdout : stderr);
}

// As GNU tools do it: a buffered write that failed shows at the latest when the stream is closed.
Result<void> finishStandardOutput()
{
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fclose(stdout) == 0 && !failedBefore)
        return {};
    return Failure{errno ? std::strerror(errno) : ""};
}

}  // namespace platform
