// The text goes by the standard handles, past the C runtime: whether that can
// reopen its streams on a console attached late (Wine's cannot, for a stream
// that never had a descriptor) changes neither where the text goes nor the
// exit code.
#include "platform/standardText.h"
#include "platform/win32/systemMessage.h"
#include "platform/win32/writeAll.h"

#include <windows.h>

namespace platform {

namespace {

DWORD outputError = ERROR_SUCCESS;  // the first write to standard output that failed

// The handle of the stream, or null where it goes nowhere: none was given, or
// what was given is no handle (GetFileType fails on a stale one).
HANDLE standardHandle(StandardStream stream)
{
    const HANDLE handle = GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    SetLastError(NO_ERROR);  // GetFileType leaves it so for a handle of no known type
    if (GetFileType(handle) == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
        return nullptr;
    return handle;
}

// UTF-8 as wide text; bytes that are not UTF-8 show as the replacement character.
std::wstring wideText(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], size);
    return wide;
}

bool writeConsole(HANDLE console, const std::string& text)
{
    const std::wstring wide = wideText(text);
    const std::size_t largestPart = 8192;  // older consoles refuse very long writes
    for (std::size_t done = 0; done < wide.size();) {
        const DWORD part = DWORD(wide.size() - done < largestPart ? wide.size() - done : largestPart);
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

// A file or a pipe gets the bytes, with the line ends of Windows' text files.
bool writeBytes(HANDLE file, const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return writeAll(file, bytes);
}

}  // namespace

void writeStandard(StandardStream stream, const std::string& text)
{
    const HANDLE handle = standardHandle(stream);
    if (!handle || text.empty())
        return;
    DWORD mode = 0;
    const bool written = GetConsoleMode(handle, &mode) ? writeConsole(handle, text) : writeBytes(handle, text);
    if (!written && stream == StandardStream::output && outputError == ERROR_SUCCESS) {
        const DWORD error = GetLastError();
        outputError = error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
    }
}

// Every write went straight to its handle; nothing is left to flush.
Result<void> finishStandardOutput()
{
    if (outputError == ERROR_SUCCESS)
        return {};
    return Failure{systemMessage(outputError)};
}

}  // namespace platform
