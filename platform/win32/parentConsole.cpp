#include "platform/parentConsole.h"

#include <windows.h>

namespace platform {

namespace {

bool isValid(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void attachParentConsole()
{
    const bool output = isValid(STD_OUTPUT_HANDLE);
    const bool error = isValid(STD_ERROR_HANDLE);
    if (output && error)
        return;
    // Started from Explorer, a shortcut or the task scheduler there is no parent
    // console, and nothing to show the text on: it goes nowhere.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The console's screen by handle, which the text is written to (standardText).
    // It stays open until the process ends. Reading is needed to ask its mode.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    if (!output)
        SetStdHandle(STD_OUTPUT_HANDLE, console);
    if (!error)
        SetStdHandle(STD_ERROR_HANDLE, console);
}

}  // namespace platform
