#include "app/standardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int closeStandardOutput(int exitCode)
{
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fclose(stdout) == 0 && !failedBefore)
        return exitCode;
    // Named, so that "No space left on device" is not taken for the card's.
    if (errno)
        std::fprintf(stderr, "tq7conf: standard output: %s\n", std::strerror(errno));
    else
        std::fputs("tq7conf: standard output: write error\n", stderr);
    return exitCode == 0 ? standardOutputFailed : exitCode;
}
