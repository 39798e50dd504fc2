// Whole-file reads and writes for the tests' fixtures.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

// The bytes of a regular file; empty for anything else, which the tests must not open either.
inline std::string fileBytes(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
