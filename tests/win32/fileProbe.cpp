// Drives the Windows file layer under Wine, in the current folder, which should be empty:
// replaces and reads "time.txt" in the situations a Write meets, and checks that no
// temporary file is left behind. Prints "ok ..." or "FAIL ..."; exit code 1 after any failure.
#include "platform/regularFile.h"

#include "tests/win32/probeCheck.h"

#include <windows.h>

#include <string>

using platform::FailureKind;
using platform::readRegularFile;
using platform::replaceRegularFile;

namespace {

// An unreadable file yields a text that equals neither settings line, so a comparison with the
// expected bytes fails without a check of its own. The limit is 1 MiB.
std::string bytesOf(const char* path) { return readRegularFile(path, 1 << 20).valueOr("(unreadable)"); }

// Writes the file directly, without the layer under test, so a situation can be set up
// independently of it. A short write counts as failure, and the handle is closed before returning
// because it shares nothing: left open, it would block the replace that follows.
bool put(const wchar_t* path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool done = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return done;
}

// True when the folder holds nothing whose name starts as a temporary file's does.
bool noTemporaryIn(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    // A search that fails for whatever reason counts as nothing found, so the folder passed in has
    // to exist for the answer to mean anything.
    HANDLE search = FindFirstFileW((folder + L"\\.time.txt.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    FindClose(search);
    return false;
}

// Sets the file's last write to seconds before now.
bool age(const wchar_t* path, int seconds)
{
    // The right to write attributes is enough to set a file time, and OPEN_EXISTING keeps a
    // mistyped name from creating a file.
    HANDLE file = CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER then;
    then.LowPart = now.dwLowDateTime;
    then.HighPart = now.dwHighDateTime;
    // File times count steps of 100 ns, 10,000,000 to the second: 60 seconds take off 600,000,000.
    // The 64-bit view lets the subtraction borrow from the high half.
    then.QuadPart -= ULONGLONG(seconds) * 10000000ull;
    FILETIME written = {then.LowPart, then.HighPart};
    const bool done = SetFileTime(file, nullptr, nullptr, &written) != 0;
    CloseHandle(file);
    return done;
}

// True for a folder as well as for a file.
bool exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Both lines are 34 bytes long, so only comparing the bytes tells which of them a file holds.
const std::string oldLine = "2019-01-02 03:04:00 motion:1 N1N\r\n";
const std::string newLine = "2021-05-20 14:07:00 motion:0 Y0Y\r\n";

}  // namespace

// The steps share time.txt and depend on their order: the hidden step leaves oldLine in it, and
// the read-only and held steps then prove by finding oldLine that their failed replace changed
// nothing.
int main()
{
    // A file from an earlier run would turn the first check into a replacement; that there is none
    // to delete is no error.
    DeleteFileW(L"time.txt");

    check(replaceRegularFile("time.txt", newLine) && bytesOf("time.txt") == newLine, "a new file by its bare name");
    // 500 bytes against 34: writing over the start without cutting the file would leave 466 of the
    // x behind.
    check(put(L"time.txt", std::string(500, 'x')) && replaceRegularFile("time.txt", newLine) &&
              bytesOf("time.txt") == newLine,
          "a longer file is replaced whole");

    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_HIDDEN);
    check(replaceRegularFile("time.txt", oldLine) && bytesOf("time.txt") == oldLine &&
              (GetFileAttributesW(L"time.txt") & FILE_ATTRIBUTE_HIDDEN),
          "a hidden file stays hidden");
    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_NORMAL);

    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_READONLY);
    const platform::Result<void> replacedReadOnly = replaceRegularFile("time.txt", newLine);
    check(!replacedReadOnly && !replacedReadOnly.reason().empty() && replacedReadOnly.kind() == FailureKind::noPermission &&
              bytesOf("time.txt") == oldLine,
          "a read-only file fails for want of permission and stays: " + replacedReadOnly.reason());
    // Left read-only, the file would make the next replace fail for this reason instead of for the
    // open handle.
    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_NORMAL);

    // The move itself fails: another handle holds the file without sharing its deletion.
    HANDLE holder = CreateFileW(L"time.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    const platform::Result<void> replacedWhileHeld = replaceRegularFile("time.txt", newLine);
    CloseHandle(holder);
    // The holder must really have opened, or the failure would not come from the missing delete
    // sharing.
    check(holder != INVALID_HANDLE_VALUE && !replacedWhileHeld && bytesOf("time.txt") == oldLine,
          "a failed move leaves the old file: " + replacedWhileHeld.reason());
    check(noTemporaryIn(L"."), "no temporary file is left in the folder");

    // What an interrupted replace left, older than 10 s: removed by the next one.
    // A look-alike of the user's, one just made, one too large for a line, one with a
    // second name, and one open for writing stay. (All of the name rule: AbC1EV,
    // AbC2bk, AbC3Tt, AbC4q8 and AbC5jP check.)
    const std::string large(8192, 'x');
    // Each file that should stay breaks one condition only, so its survival points to that rule:
    // .mine is old, small and singly named but has the wrong name, and AbC2bk is right in all but
    // its age, as it is never set back.
    check(put(L".time.txt.AbC1EV", newLine) && age(L".time.txt.AbC1EV", 60) && put(L".time.txt.mine", oldLine) &&
              age(L".time.txt.mine", 60) && put(L".time.txt.AbC2bk", newLine) && put(L".time.txt.AbC3Tt", large) &&
              age(L".time.txt.AbC3Tt", 60) && put(L".time.txt.AbC4q8", newLine) && age(L".time.txt.AbC4q8", 60) &&
              CreateHardLinkW(L"secondName", L".time.txt.AbC4q8", nullptr) && put(L".time.txt.AbC5jP", newLine) &&
              age(L".time.txt.AbC5jP", 60),
          "the leftovers are set up");
    // This handle shares deletion too, so sharing alone would not prevent a removal. It has to
    // stay open across the replace.
    HANDLE writer = CreateFileW(L".time.txt.AbC5jP", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    check(bool(replaceRegularFile("time.txt", newLine)), "a replace beside leftovers");
    CloseHandle(writer);
    check(!exists(L".time.txt.AbC1EV"), "an old small leftover with one name is removed by the next replace");
    check(exists(L".time.txt.mine"), "a look-alike of the user's stays");
    check(exists(L".time.txt.AbC2bk"), "a leftover younger than 10 s stays");
    check(exists(L".time.txt.AbC3Tt"), "a leftover too large for a line stays");
    check(exists(L".time.txt.AbC4q8"), "a leftover with a second name stays");
    check(exists(L".time.txt.AbC5jP"), "a leftover open for writing stays");
    for (const wchar_t* name : {L".time.txt.mine", L".time.txt.AbC2bk", L".time.txt.AbC3Tt", L".time.txt.AbC4q8",
                                L".time.txt.AbC5jP", L"secondName"})
        DeleteFileW(name);

    // The existing entry keeps the case of its name.
    DeleteFileW(L"time.txt");
    WIN32_FIND_DATAW found;
    HANDLE search = INVALID_HANDLE_VALUE;
    // time.txt was deleted first because CREATE_ALWAYS on an existing entry would keep that
    // entry's lower-case name.
    const bool replacedUpper = put(L"TIME.TXT", oldLine) && replaceRegularFile("time.txt", newLine);
    // The lookup ignores case but returns the name as stored, which shows whether the replace
    // renamed the entry.
    search = FindFirstFileW(L"time.txt", &found);
    check(replacedUpper && search != INVALID_HANDLE_VALUE && std::wstring(found.cFileName) == L"TIME.TXT" &&
              bytesOf("TIME.TXT") == newLine,
          "TIME.TXT stays TIME.TXT");
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    DeleteFileW(L"TIME.TXT");

    CreateDirectoryW(L"folder", nullptr);
    CreateDirectoryW(L"folder\\time.txt", nullptr);
    const platform::Result<void> replacedFolder = replaceRegularFile("folder/time.txt", newLine);
    check(!replacedFolder && !replacedFolder.reason().empty() && replacedFolder.kind() == FailureKind::other,
          "a folder named time.txt fails at once: " + replacedFolder.reason());
    // Reading must fail on a folder as well, rather than give an empty text that could pass for an
    // empty file.
    const platform::Result<std::string> readFolder = readRegularFile("folder/time.txt", 4096);
    check(!readFolder && !readFolder.reason().empty(), "a folder named time.txt is not read: " + readFolder.reason());
    check(noTemporaryIn(L"folder"), "no temporary file is left beside the folder");

    const platform::Result<void> replacedInMissing = replaceRegularFile("missing/time.txt", newLine);
    check(!replacedInMissing && !replacedInMissing.reason().empty() && replacedInMissing.kind() == FailureKind::gone,
          "a missing folder fails as gone: " + replacedInMissing.reason());

    // Reaching the limit is no failure: of 10000 bytes the first 4096 come back as a value.
    check(put(L"long.txt", std::string(10000, 'x')) &&
              readRegularFile("long.txt", 4096).valueOr("") == std::string(4096, 'x'),
          "a read stops at its limit");
    const platform::Result<std::string> readAbsent = readRegularFile("absent.txt", 4096);
    check(!readAbsent && readAbsent.kind() == FailureKind::gone,
          "a missing file is not read, as gone: " + readAbsent.reason());

    // A UTF-8 path reaches the wide calls: "K\u00e4rtchen" as UTF-8.
    CreateDirectoryW(L"K\u00e4rtchen", nullptr);
    // The bytes c3 a4 are U+00E4 in UTF-8. Taken for the ANSI code page they would name another
    // folder, and the wide lookup would not find the file. Writing uses the slash, reading back
    // the backslash.
    check(replaceRegularFile("K\xc3\xa4rtchen/time.txt", newLine) &&
              GetFileAttributesW(L"K\u00e4rtchen\\time.txt") != INVALID_FILE_ATTRIBUTES &&
              bytesOf("K\xc3\xa4rtchen\\time.txt") == newLine,
          "a path in UTF-8 with a backslash or a slash");
    check(noTemporaryIn(L"K\u00e4rtchen"), "no temporary file is left there");

    return failures ? 1 : 0;
}
