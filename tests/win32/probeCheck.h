// The checks of the Windows probes: each prints "ok ..." or "FAIL ..." at once, as
// the test reads the lines while the probe runs; failures gives the exit code.
#pragma once

#include <cstdio>
#include <string>

inline int failures = 0;

inline void check(bool passed, const std::string& what)
{
    std::printf("%s %s\n", passed ? "ok" : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!passed)
        ++failures;
}
