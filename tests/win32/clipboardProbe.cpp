// Prints the text on the Windows clipboard as UTF-8, one line per line of it;
// exit code 1 when there is none.
#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    if (!OpenClipboard(nullptr))
        return 1;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (size > 1) {
                text.resize(size - 1);
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], size, nullptr, nullptr);
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (text.empty())
        return 1;
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
