#include "platform/parentConsole.h"

#include <windows.h>

#include <cstdio>
#include <io.h>

namespace platform {

namespace {

bool isValid(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The stream on the console's output, and the standard handle with it. False
// when the C runtime cannot reopen it (Wine's msvcrt, for a stream that never
// had a descriptor): the stream is closed then, and what is written to it is lost.
bool reopenOnConsole(FILE* stream, DWORD which)
{
    if (!std::freopen("CONOUT$", "w", stream))
        return false;
    SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
    return true;
}

}  // namespace

void attachParentConsole()
{
    const bool output = isValid(STD_OUTPUT_HANDLE);
    const bool error = isValid(STD_ERROR_HANDLE);
    if (output && error)
        return;
    // Started from Explorer there is no parent console, and nothing to show the text on.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        reopenOnConsole(stdout, STD_OUTPUT_HANDLE);
    if (!error && reopenOnConsole(stderr, STD_ERROR_HANDLE))
        std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace platform
