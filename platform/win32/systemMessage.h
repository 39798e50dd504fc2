// The system's text for an error code, as UTF-8 on one line.
#pragma once

#include "platform/win32/utf8Text.h"

#include <windows.h>

#include <string>

namespace platform {

// Copies the message out of a buffer the system allocates; a code without text gives its number,
// so the result is never empty.
inline std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    // Inserts such as %1 stay as they are, since no arguments are passed for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string line = length > 0 ? utf8(text) : std::string();
    LocalFree(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    // A closing "\r\n" is two spaces by now and goes here.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line.empty() ? "Error " + std::to_string(error) : line;
}

}  // namespace platform
