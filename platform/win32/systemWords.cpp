#include "platform/systemWords.h"

#include "platform/win32/systemMessage.h"

#include <cstring>

namespace platform {

std::string systemWords(int error) { return std::strerror(error); }

// The standard library reports Windows' own codes in its system category:
// FormatMessageW gives their words in the user's language, as UTF-8.
std::string systemWords(const std::error_code& error)
{
    if (error.category() == std::system_category())
        return systemMessage(static_cast<DWORD>(error.value()));
    return error.message();
}

}  // namespace platform
