/*
 * Cuts the running program's path, read from a kernel link, at its last slash.
 */
#include "platform/linux/programFolder.h"

#include <limits.h>
#include <unistd.h>

namespace platform {

std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "/usr/bin";
    // readlink adds no terminating zero.
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

}  // namespace platform
