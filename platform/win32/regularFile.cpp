// Paths arrive as UTF-8 and go to the wide calls. Only a handle of type disk
// that is no folder is read. A replace writes a new file beside the old one,
// flushes it and moves it over the old name with write-through, so the name
// holds either the old or the new bytes at any moment; then the moved file is
// flushed under its new name, so that its entry is on the card too. A failure
// there is reported as one, although the name may hold either line.
#include "platform/regularFile.h"
#include "platform/textCatalog.h"
#include "platform/temporaryName.h"
#include "platform/win32/systemMessage.h"
#include "platform/win32/uniqueHandle.h"
#include "platform/win32/utf8Text.h"
#include "platform/win32/writeAll.h"

#include <windows.h>

#include <utility>

namespace platform {

namespace {

const char notRegular[] = trNoop("Not a regular file");

bool failed(std::string* failure, const char* text)
{
    if (failure)
        *failure = text;
    return false;
}

bool failedWith(std::string* failure, DWORD error)
{
    if (failure)
        *failure = systemMessage(error);
    return false;
}

// Where the folder takes no new file: the existing file, opened for writing
// as target, is overwritten and cut to length, then flushed.
bool rewriteInPlace(UniqueHandle target, const std::string& bytes, std::string* failure)
{
    LARGE_INTEGER start = {};
    const bool written = SetFilePointerEx(target.get(), start, nullptr, FILE_BEGIN) &&
                         writeAll(target.get(), bytes) && SetEndOfFile(target.get()) && FlushFileBuffers(target.get());
    return written || failedWith(failure, GetLastError());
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
UniqueHandle openForWriting(const std::wstring& path)
{
    return UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// A name beside the target that no user file has: ".time.txt." and six checked letters or digits.
std::wstring temporaryName(const SplitPath& path, unsigned attempt)
{
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    unsigned long long seed = static_cast<unsigned long long>(counter.QuadPart) ^
                              (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                              (attempt * 0x9E3779B97F4A7C15ull);
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    std::wstring name = path.folder + L"." + path.base + L".";
    for (char c : temporarySuffix(seed))
        name += wchar_t(c);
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

// What is at the name before the replace: an existing regular file, opened
// for writing (proof that it may be written), and the attributes that the new
// file keeps from it; or nothing, or a link, which the new file replaces.
struct ExistingFile {
    UniqueHandle file;
    DWORD kept = FILE_ATTRIBUTE_NORMAL;
};

// False, with failure set, when the name may not be replaced.
bool openExisting(const std::wstring& path, ExistingFile& existing, std::string* failure)
{
    // The attributes of the name itself: a link is replaced, not followed.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || failedWith(failure, error);
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failed(failure, notRegular);
    // The move would replace a read-only file as well.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return failedWith(failure, ERROR_ACCESS_DENIED);
    // The access rules refuse this open where the file may not be written.
    existing.file = openForWriting(path);
    if (!existing.file)
        return failedWith(failure, GetLastError());
    if (GetFileType(existing.file.get()) != FILE_TYPE_DISK)
        return failed(failure, notRegular);
    existing.kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!existing.kept)
        existing.kept = FILE_ATTRIBUTE_NORMAL;
    return true;
}

// A new file beside path under a temporary name, with the attributes kept:
// the system's error when none could be made.
DWORD createTemporary(const SplitPath& path, DWORD attributes, std::wstring& temporary, UniqueHandle& file)
{
    DWORD error = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; !file && error == ERROR_FILE_EXISTS && attempt < 100; ++attempt) {
        temporary = temporaryName(path, attempt);
        file.reset(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        error = file ? ERROR_SUCCESS : GetLastError();
    }
    return error;
}

// The bytes into the temporary file, flushed, and the file moved over name.
// On a failure the temporary file is removed.
bool writeAndMove(UniqueHandle file, const std::wstring& temporary, const std::wstring& name,
                  const std::string& bytes, std::string* failure)
{
    bool done = writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
    DWORD error = GetLastError();
    file.reset();
    if (done && !MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        done = false;
        error = GetLastError();
    }
    if (!done) {
        DeleteFileW(temporary.c_str());
        return failedWith(failure, error);
    }
    return true;
}

// Flushes the file at path under its new name.
bool flushMoved(const std::wstring& path, std::string* failure)
{
    const UniqueHandle moved = openForWriting(path);
    if (!moved)
        return failedWith(failure, GetLastError());
    return FlushFileBuffers(moved.get()) || failedWith(failure, GetLastError());
}

}  // namespace

bool readRegularFile(const char* path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    std::wstring wide;
    if (!widen(path, wide))
        return false;
    // Without backup semantics a folder does not open at all.
    const UniqueHandle file(CreateFileW(wide.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    bool readable = GetFileType(file.get()) == FILE_TYPE_DISK && GetFileInformationByHandle(file.get(), &information) &&
                    !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    std::string buffer(limit, '\0');
    std::size_t got = 0;
    while (readable && got < limit) {
        DWORD n = 0;
        readable = ReadFile(file.get(), &buffer[got], DWORD(limit - got), &n, nullptr) != 0;
        if (n == 0)
            break;
        got += n;
    }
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
    ExistingFile existing;
    if (!openExisting(wide, existing, failure))
        return false;

    const SplitPath split = splitPath(wide);
    removeLeftovers(split);
    const std::wstring name = existing.file ? existingName(split) : wide;
    std::wstring temporary;
    UniqueHandle file;
    const DWORD error = createTemporary(split, existing.kept, temporary, file);
    if (!file) {
        if (existing.file && error == ERROR_ACCESS_DENIED)
            return rewriteInPlace(std::move(existing.file), bytes, failure);
        return failedWith(failure, error);
    }
    existing.file.reset();
    if (!writeAndMove(std::move(file), temporary, name, bytes, failure))
        return false;
    // From here on the name may hold either line until the flush is through.
    return flushMoved(name, failure);
}

}  // namespace platform
