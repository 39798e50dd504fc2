// UTF-8, the program's text, to and from the system's wide text.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

inline std::string utf8(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], size, nullptr, nullptr);
    text.pop_back();  // the terminating zero, which the string keeps itself
    return text;
}

// False for text that is not UTF-8.
inline bool widen(const char* text, std::wstring& wide)
{
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(size));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, &wide[0], size);
    wide.pop_back();
    return true;
}

}  // namespace platform
