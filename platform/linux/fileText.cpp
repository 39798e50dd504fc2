/*
 * Reads in chunks until read returns 0, not by a size asked beforehand, which /proc reports as 0.
 */
#include "platform/linux/fileText.h"
#include "platform/systemWords.h"

#include "platform/linux/uniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

Result<std::string> fileText(const std::string& path)
{
    const UniqueFd file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        return Failure{systemWords(errno)};
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(file.get(), chunk, sizeof chunk);
        // A signal came before any byte was read, so asking again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure{systemWords(errno)};
        // A short read is no end: 5000 bytes may come as 4096, 904, then 0.
        if (n == 0)
            return text;
        text.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace platform
