// Drives the Windows file layer under Wine, in the current folder, which should be empty:
// replaces and reads "time.txt" in the situations a Write meets, and checks that no
// temporary file is left behind. Prints "ok ..." or "FAIL ..."; exit code 1 after any failure.
#include "platform/regularFile.h"

#include "tests/win32/probeCheck.h"

#include <windows.h>

#include <string>

using platform::readRegularFile;
using platform::replaceRegularFile;

namespace {

std::string bytesOf(const char* path)
{
    std::string bytes;
    return readRegularFile(path, 1 << 20, bytes) ? bytes : "(unreadable)";
}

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
    HANDLE search = FindFirstFileW((folder + L"\\.time.txt.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    FindClose(search);
    return false;
}

const std::string oldLine = "2019-01-02 03:04:00 motion:1 N1N\r\n";
const std::string newLine = "2021-05-20 14:07:00 motion:0 Y0Y\r\n";

}  // namespace

int main()
{
    std::string failure;
    DeleteFileW(L"time.txt");

    check(replaceRegularFile("time.txt", newLine) && bytesOf("time.txt") == newLine, "a new file by its bare name");
    check(put(L"time.txt", std::string(500, 'x')) && replaceRegularFile("time.txt", newLine) &&
              bytesOf("time.txt") == newLine,
          "a longer file is replaced whole");

    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_HIDDEN);
    check(replaceRegularFile("time.txt", oldLine) && bytesOf("time.txt") == oldLine &&
              (GetFileAttributesW(L"time.txt") & FILE_ATTRIBUTE_HIDDEN),
          "a hidden file stays hidden");
    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_NORMAL);

    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_READONLY);
    failure.clear();
    const bool replacedReadOnly = replaceRegularFile("time.txt", newLine, &failure);
    check(!replacedReadOnly && !failure.empty() && bytesOf("time.txt") == oldLine,
          "a read-only file fails and stays: " + failure);
    SetFileAttributesW(L"time.txt", FILE_ATTRIBUTE_NORMAL);

    // The move itself fails: another handle holds the file without sharing its deletion.
    HANDLE holder = CreateFileW(L"time.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    failure.clear();
    const bool replacedWhileHeld = replaceRegularFile("time.txt", newLine, &failure);
    CloseHandle(holder);
    check(holder != INVALID_HANDLE_VALUE && !replacedWhileHeld && bytesOf("time.txt") == oldLine,
          "a failed move leaves the old file: " + failure);
    check(noTemporaryIn(L"."), "no temporary file is left in the folder");

    // What an interrupted replace left: removed by the next one; a look-alike of the user's stays.
    check(put(L".time.txt.AbC1EV", newLine) && put(L".time.txt.mine", oldLine) &&
              replaceRegularFile("time.txt", newLine) && GetFileAttributesW(L".time.txt.AbC1EV") == INVALID_FILE_ATTRIBUTES &&
              GetFileAttributesW(L".time.txt.mine") != INVALID_FILE_ATTRIBUTES,
          "a leftover temporary file is removed by the next replace");
    DeleteFileW(L".time.txt.mine");

    // The existing entry keeps the case of its name.
    DeleteFileW(L"time.txt");
    WIN32_FIND_DATAW found;
    HANDLE search = INVALID_HANDLE_VALUE;
    const bool replacedUpper = put(L"TIME.TXT", oldLine) && replaceRegularFile("time.txt", newLine);
    search = FindFirstFileW(L"time.txt", &found);
    check(replacedUpper && search != INVALID_HANDLE_VALUE && std::wstring(found.cFileName) == L"TIME.TXT" &&
              bytesOf("TIME.TXT") == newLine,
          "TIME.TXT stays TIME.TXT");
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    DeleteFileW(L"TIME.TXT");

    CreateDirectoryW(L"folder", nullptr);
    CreateDirectoryW(L"folder\\time.txt", nullptr);
    std::string bytes;
    failure.clear();
    const bool replacedFolder = replaceRegularFile("folder/time.txt", newLine, &failure);
    check(!replacedFolder && !failure.empty(), "a folder named time.txt fails at once: " + failure);
    check(!readRegularFile("folder/time.txt", 4096, bytes), "a folder named time.txt is not read");
    check(noTemporaryIn(L"folder"), "no temporary file is left beside the folder");

    failure.clear();
    const bool replacedInMissing = replaceRegularFile("missing/time.txt", newLine, &failure);
    check(!replacedInMissing && !failure.empty(), "a missing folder fails: " + failure);

    check(put(L"long.txt", std::string(10000, 'x')) && readRegularFile("long.txt", 4096, bytes) &&
              bytes == std::string(4096, 'x'),
          "a read stops at its limit");
    check(!readRegularFile("absent.txt", 4096, bytes) && bytes.empty(), "a missing file is not read");

    // A UTF-8 path reaches the wide calls: "K\u00e4rtchen" as UTF-8.
    CreateDirectoryW(L"K\u00e4rtchen", nullptr);
    check(replaceRegularFile("K\xc3\xa4rtchen/time.txt", newLine) &&
              GetFileAttributesW(L"K\u00e4rtchen\\time.txt") != INVALID_FILE_ATTRIBUTES &&
              bytesOf("K\xc3\xa4rtchen\\time.txt") == newLine,
          "a path in UTF-8 with a backslash or a slash");
    check(noTemporaryIn(L"K\u00e4rtchen"), "no temporary file is left there");

    return failures ? 1 : 0;
}
