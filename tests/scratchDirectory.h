// A fresh directory for one test, removed with all it holds when the test is done.
#pragma once

#include <filesystem>
#include <stdlib.h>
#include <string>

struct ScratchDirectory {
    ScratchDirectory()
    {
        char pattern[] = "/tmp/tq7test.XXXXXX";
        if (mkdtemp(pattern))
            path = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string path;  // empty when no directory could be made
};
