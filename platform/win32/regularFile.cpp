// Paths arrive as UTF-8 and go to the wide calls. Only a handle of type disk
// that is no folder is read. A replace writes a new file beside the old one,
// flushes it and moves it over the old name with write-through, so the name
// holds either the old or the new bytes at any moment; then the moved file is
// flushed under its new name, so that its entry is on the card too. A failure
// there is reported as one, although the name may hold either line.
#include "platform/regularFile.h"
#include "platform/temporaryName.h"
#include "platform/win32/utf8Text.h"

#include <windows.h>

namespace platform {

namespace {

const char notRegular[] = "Not a regular file";

bool failed(std::string* failure, const char* text)
{
    if (failure)
        *failure = text;
    return false;
}

// The system's text for error as UTF-8, on one line.
bool failedWith(std::string* failure, DWORD error)
{
    if (!failure)
        return false;
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string line = length > 0 ? utf8(text) : std::string();
    LocalFree(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    *failure = line.empty() ? "Error " + std::to_string(error) : line;
    return false;
}

bool writeAll(HANDLE file, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, DWORD(bytes.size() - done), &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

// Where the folder takes no new file: the existing file, opened for writing
// as target, is overwritten and cut to length, then flushed. Closes target.
bool rewriteInPlace(HANDLE target, const std::string& bytes, std::string* failure)
{
    LARGE_INTEGER start = {};
    const bool written = SetFilePointerEx(target, start, nullptr, FILE_BEGIN) && writeAll(target, bytes) &&
                         SetEndOfFile(target) && FlushFileBuffers(target);
    const DWORD error = GetLastError();
    CloseHandle(target);
    return written || failedWith(failure, error);
}

// A path as its folder (with the separator after it, or empty) and its name.
struct SplitPath {
    std::wstring folder;
    std::wstring base;
};

SplitPath splitPath(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"/\\");
    const std::size_t baseStart = slash == std::wstring::npos ? 0 : slash + 1;
    return {path.substr(0, baseStart), path.substr(baseStart)};
}

// The file at path opened for writing, itself and not what a link points at.
HANDLE openForWriting(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// A name beside the target that no user file has: ".time.txt." and six letters or digits.
std::wstring temporaryName(const SplitPath& path, unsigned attempt)
{
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    unsigned long long seed = static_cast<unsigned long long>(counter.QuadPart) ^
                              (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                              (attempt * 0x9E3779B97F4A7C15ull);
    std::wstring name = path.folder + L"." + path.base + L".";
    for (std::size_t i = 0; i < temporaryLetters; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        name += wchar_t(temporaryLetter(unsigned(seed >> 33)));
    }
    return name;
}

// Temporary files that an interrupted replace left beside path (they may hold
// a line that never took the name's place) are removed.
void removeLeftovers(const SplitPath& path)
{
    const std::wstring prefix = L"." + path.base + L".";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path.folder + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (isTemporaryName(name, path.base) && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW((path.folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// path with the name that the existing entry has: a move onto a name that
// differs only in case would give the entry the new case.
std::wstring existingName(const SplitPath& path)
{
    const std::wstring given = path.folder + path.base;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(given.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return given;
    FindClose(search);
    const std::wstring name = found.cFileName;
    if (name.size() != path.base.size() ||
        CompareStringOrdinal(name.c_str(), int(name.size()), path.base.c_str(), int(name.size()), TRUE) != CSTR_EQUAL)
        return given;
    return path.folder + name;
}

// Flushes the file at path under its new name.
bool flushMoved(const std::wstring& path, std::string* failure)
{
    HANDLE moved = openForWriting(path);
    if (moved == INVALID_HANDLE_VALUE)
        return failedWith(failure, GetLastError());
    const bool flushed = FlushFileBuffers(moved);
    const DWORD error = GetLastError();
    CloseHandle(moved);
    return flushed || failedWith(failure, error);
}

}  // namespace

bool readRegularFile(const char* path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    std::wstring wide;
    if (!widen(path, wide))
        return false;
    // Without backup semantics a folder does not open at all.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    bool readable = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                    !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    std::string buffer(limit, '\0');
    std::size_t got = 0;
    while (readable && got < limit) {
        DWORD n = 0;
        readable = ReadFile(file, &buffer[got], DWORD(limit - got), &n, nullptr) != 0;
        if (n == 0)
            break;
        got += n;
    }
    CloseHandle(file);
    if (!readable)
        return false;
    buffer.resize(got);
    bytes.swap(buffer);
    return true;
}

bool replaceRegularFile(const char* path, const std::string& bytes, std::string* failure)
{
    std::wstring wide;
    if (!widen(path, wide))
        return failedWith(failure, ERROR_NO_UNICODE_TRANSLATION);

    // The attributes of the name itself: a link is replaced, not followed.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    HANDLE target = INVALID_HANDLE_VALUE;  // an existing file, opened for writing: proof that it may be written
    DWORD kept = FILE_ATTRIBUTE_NORMAL;
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return failedWith(failure, error);
    } else if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return failed(failure, notRegular);
        // The move would replace a read-only file as well.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return failedWith(failure, ERROR_ACCESS_DENIED);
        // The access rules refuse this open where the file may not be written.
        target = openForWriting(wide);
        if (target == INVALID_HANDLE_VALUE)
            return failedWith(failure, GetLastError());
        if (GetFileType(target) != FILE_TYPE_DISK) {
            CloseHandle(target);
            return failed(failure, notRegular);
        }
        kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (!kept)
            kept = FILE_ATTRIBUTE_NORMAL;
    }

    const SplitPath split = splitPath(wide);
    removeLeftovers(split);
    const std::wstring name = target != INVALID_HANDLE_VALUE ? existingName(split) : wide;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS && attempt < 100; ++attempt) {
        temporary = temporaryName(split, attempt);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kept, nullptr);
        error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (file == INVALID_HANDLE_VALUE) {
        if (target != INVALID_HANDLE_VALUE && error == ERROR_ACCESS_DENIED)
            return rewriteInPlace(target, bytes, failure);
        if (target != INVALID_HANDLE_VALUE)
            CloseHandle(target);
        return failedWith(failure, error);
    }
    if (target != INVALID_HANDLE_VALUE)
        CloseHandle(target);

    bool done = writeAll(file, bytes) && FlushFileBuffers(file);
    error = GetLastError();
    CloseHandle(file);
    if (done && !MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        done = false;
        error = GetLastError();
    }
    if (!done) {
        DeleteFileW(temporary.c_str());
        return failedWith(failure, error);
    }
    // From here on the name may hold either line until the flush is through.
    return flushMoved(name, failure);
}

}  // namespace platform
