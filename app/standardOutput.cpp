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
    if (errno)
        std::fprintf(stderr, "tq7conf: write error: %s\n", std::strerror(errno));
    else
        std::fputs("tq7conf: write error\n", stderr);
    return 1;
}
