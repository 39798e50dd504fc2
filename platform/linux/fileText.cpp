#include "platform/linux/fileText.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::string fileText(const std::string& path)
{
    std::string text;
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(file, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            text.clear();  // a read that failed midway gives nothing, not a part
        if (n <= 0)
            break;
        text.append(chunk, static_cast<size_t>(n));
    }
    close(file);
    return text;
}

}  // namespace platform
