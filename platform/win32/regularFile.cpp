// Paths arrive as UTF-8 and go to the wide calls. Only a handle of type disk
// that is no folder is read. A replace writes a new file beside the old one,
// flushes it and moves it over the old name with write-through, so the name
// holds either the old or the new bytes at any moment; then the moved file is
// flushed under its new name, so that its entry is on the card too, and read
// back from the medium past the system's cache, to see that it kept the bytes.
// A failure there is reported as one, although the name may hold either line.
#include "platform/regularFile.h"
#include "platform/textCatalog.h"
#include "platform/temporaryName.h"
#include "platform/win32/failureKind.h"
#include "platform/win32/uniqueHandle.h"
#include "platform/win32/utf8Text.h"
#include "platform/win32/writeAll.h"

#include <windows.h>
#include <aclapi.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

const char notRegular[] = trNoop("Not a regular file");
const char notKept[] = trNoop("The card did not keep what was written (it may be worn or counterfeit).");
// A leftover of this program holds a line, far shorter than this.
const ULONGLONG leftoverLimit = 4096;
// A temporary file younger than this may belong to a replace that is still writing it.
const ULONGLONG recentTicks = 10ull * 10000000ull;  // 10 s in FILETIME's 100 ns

Failure lastFailure() { return systemFailure(GetLastError()); }

// Reads the file at path back past the system's cache and compares it with
// bytes. Unbuffered reads go by whole sectors into an aligned buffer; where the
// file system refuses them (a network share), the cached bytes are compared.
Result<void> verify(const std::wstring& path, const std::string& bytes)
{
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file && GetLastError() == ERROR_INVALID_PARAMETER)
        file.reset(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file)
        return lastFailure();
    const std::size_t block = 4096;  // a multiple of any card's sector, and the page that VirtualAlloc aligns to
    const std::size_t length = (bytes.size() / block + 1) * block;
    char* buffer = static_cast<char*>(VirtualAlloc(nullptr, length, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!buffer)
        return lastFailure();
    std::size_t got = 0;
    DWORD error = ERROR_SUCCESS;
    while (got < length) {
        DWORD n = 0;
        if (!ReadFile(file.get(), buffer + got, DWORD(length - got), &n, nullptr)) {
            error = GetLastError();
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    const bool same = got == bytes.size() && std::memcmp(buffer, bytes.data(), bytes.size()) == 0;
    VirtualFree(buffer, 0, MEM_RELEASE);
    if (error != ERROR_SUCCESS)
        return systemFailure(error);
    if (!same)
        return Failure{notKept, FailureKind::notKept};
    return {};
}

// Where the folder takes no new file: the existing file, opened for writing
// as target, is overwritten and cut to length, flushed and read back.
Result<void> rewriteInPlace(UniqueHandle target, const std::wstring& path, const std::string& bytes)
{
    LARGE_INTEGER start = {};
    const bool written = SetFilePointerEx(target.get(), start, nullptr, FILE_BEGIN) &&
                         writeAll(target.get(), bytes) && SetEndOfFile(target.get()) && FlushFileBuffers(target.get());
    if (!written)
        return lastFailure();
    target.reset();
    return verify(path, bytes);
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

// The user this process runs as, for the owner check of a leftover.
struct ProcessUser {
    std::string token;  // the TOKEN_USER, its SID inside
    PSID sid() const { return token.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(token.data())->User.Sid; }
};

ProcessUser processUser()
{
    ProcessUser user;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return user;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.token.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, &user.token[0], size, &size))
        user.token.clear();
    CloseHandle(token);
    return user;
}

// Whether the open file is the user's own. A file system without access rules
// (FAT and exFAT, as cards have) records no owner: every file there is the user's.
bool ownedBy(HANDLE file, const ProcessUser& user)
{
    DWORD flags = 0;
    if (GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        !(flags & FILE_PERSISTENT_ACLS))
        return true;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    const bool own = owner && user.sid() && EqualSid(owner, user.sid());
    LocalFree(descriptor);
    return own;
}

// Whether the open file is a leftover of this program: one name, small, and
// last written more than recentTicks before now.
bool looksLeftOver(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information) || GetFileType(file) != FILE_TYPE_DISK ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        information.nNumberOfLinks != 1)
        return false;
    const ULONGLONG size = (ULONGLONG(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG written = (ULONGLONG(information.ftLastWriteTime.dwHighDateTime) << 32) |
                              information.ftLastWriteTime.dwLowDateTime;
    const ULONGLONG current = (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return size < leftoverLimit && current > written && current - written > recentTicks;
}

// Temporary files that an interrupted replace left beside path (they may hold
// a line that never took the name's place) are removed: those of its name rule
// that are the user's own, have one name, are small, older than 10 s and open
// nowhere for writing. Each is opened with a share mode that refuses another
// writer, checked and deleted through that one handle, so that the file checked
// is the file deleted.
void removeLeftovers(const SplitPath& path)
{
    const std::wstring prefix = L"." + path.base + L".";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path.folder + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const ProcessUser user = processUser();
    do {
        const std::wstring name = found.cFileName;
        if (!isTemporaryName(name, path.base) || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        const UniqueHandle file(CreateFileW((path.folder + name).c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file || !looksLeftOver(file.get()) || !ownedBy(file.get(), user))
            continue;
        FILE_DISPOSITION_INFO disposition = {};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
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

// A failure when the name may not be replaced.
Result<void> openExisting(const std::wstring& path, ExistingFile& existing)
{
    // The attributes of the name itself: a link is replaced, not followed.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        return systemFailure(error);
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Failure{notRegular};
    // The move would replace a read-only file as well.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return systemFailure(ERROR_ACCESS_DENIED);
    // The access rules refuse this open where the file may not be written.
    existing.file = openForWriting(path);
    if (!existing.file)
        return lastFailure();
    if (GetFileType(existing.file.get()) != FILE_TYPE_DISK)
        return Failure{notRegular};
    existing.kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!existing.kept)
        existing.kept = FILE_ATTRIBUTE_NORMAL;
    return {};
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
Result<void> writeAndMove(UniqueHandle file, const std::wstring& temporary, const std::wstring& name,
                          const std::string& bytes)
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
        return systemFailure(error);
    }
    return {};
}

// Flushes the file at path under its new name.
Result<void> flushMoved(const std::wstring& path)
{
    const UniqueHandle moved = openForWriting(path);
    if (!moved || !FlushFileBuffers(moved.get()))
        return lastFailure();
    return {};
}

}  // namespace

Result<std::string> readRegularFile(const char* path, std::size_t limit)
{
    std::wstring wide;
    if (!widen(path, wide))
        return systemFailure(ERROR_NO_UNICODE_TRANSLATION);
    // Without backup semantics a folder does not open at all.
    const UniqueHandle file(CreateFileW(wide.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return lastFailure();
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return systemFailure(ERROR_BAD_FILE_TYPE);
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.get(), &information))
        return lastFailure();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return systemFailure(ERROR_DIRECTORY);
    bool readable = true;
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
        return lastFailure();
    buffer.resize(got);
    return buffer;
}

Result<void> replaceRegularFile(const char* path, const std::string& bytes)
{
    std::wstring wide;
    if (!widen(path, wide))
        return systemFailure(ERROR_NO_UNICODE_TRANSLATION);
    ExistingFile existing;
    const Result<void> replaceable = openExisting(wide, existing);
    if (!replaceable)
        return replaceable;

    const SplitPath split = splitPath(wide);
    removeLeftovers(split);
    const std::wstring name = existing.file ? existingName(split) : wide;
    std::wstring temporary;
    UniqueHandle file;
    const DWORD error = createTemporary(split, existing.kept, temporary, file);
    if (!file) {
        if (existing.file && error == ERROR_ACCESS_DENIED)
            return rewriteInPlace(std::move(existing.file), name, bytes);
        return systemFailure(error);
    }
    existing.file.reset();
    Result<void> step = writeAndMove(std::move(file), temporary, name, bytes);
    // From here on the name may hold either line until the flush is through.
    if (step)
        step = flushMoved(name);
    if (step)
        step = verify(name, bytes);
    return step;
}

}  // namespace platform
