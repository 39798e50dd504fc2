// Drives the Windows platform layer under Wine, without the toolkit.
//   platformProbe guard      first instance: holds the guard, shows a receiving window
//                            of the guarded class, iconified and under a cover window,
//                            and starts second instances of itself against it
//   platformProbe second FOLDER [MS]
//                            what start-up does: hand FOLDER over, waiting up to MS
//                            milliseconds; exit 0 when taken, 4 when refused, 1 without
//                            an answer, 3 when it got the guard
//   platformProbe start [ARGUMENTS]
//                            what the tool's entry does with its command line, in
//                            UTF-8, up to the window; for the window, what its start
//                            and a Write do with the folder: read its time.txt and
//                            write the form back (exit 0 once written, 1 when not)
//   platformProbe console    runs start without a console or standard handles of its
//                            own, as cmd.exe runs a program of the GUI subsystem, and
//                            reads what it printed off this probe's console
//   platformProbe nowhere    runs start without any console or standard handles, as a
//                            shortcut or the task scheduler does: exit codes only
//   platformProbe quotes     folder arguments on drive E: as cmd.exe passes them
//   platformProbe footer     the footer's form of folders in the profile
//   platformProbe alone      exit 0 when the guard can be had
//   platformProbe language   prints the system default language identifier and the
//                            locale name and interface face that start-up takes for it
//   platformProbe resources [absent|perMonitor]
//                            checks the icon, version and manifest resources (none
//                            linked in; the manifest of the FLTK 1.4 build)
// Checks print "ok ..." or "FAIL ..."; the exit code is 1 after any failure.
#include "app/commandLine.h"
#include "app/consoleCommand.h"
#include "app/locale.h"
#include "app/standardOutput.h"
#include "platform/homeFolder.h"
#include "platform/instanceGuard.h"
#include "platform/utf8Arguments.h"
#include "platform/win32/iconSizes.h"
#include "platform/win32/utf8Text.h"
#include "platform/win32/windowHandOver.h"
#include "platform/win32/windowRaise.h"
#include "platform/windowIcon.h"
#include "res/tq7conf.h"
#include "settings/cameraSettings.h"
#include "settings/settingsPath.h"
#include "ui/footerText.h"

#include "tests/win32/probeCheck.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char guardName[] = "TQ7conf";
const int secondGotGuard = 3;
const int secondRefused = 4;

void dispatchWaiting()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Dispatches messages until the deadline or until handle is signalled, and then
// what the process behind handle posted before it ended.
bool pumpUntil(HANDLE handle, DWORD milliseconds)
{
    DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        dispatchWaiting();
        DWORD now = GetTickCount();
        if (static_cast<int>(end - now) <= 0)
            return false;
        DWORD waited = MsgWaitForMultipleObjects(handle ? 1 : 0, handle ? &handle : nullptr, FALSE, end - now,
                                                 QS_ALLINPUT);
        if (handle && waited == WAIT_OBJECT_0) {
            dispatchWaiting();
            return true;
        }
    }
}

// Runs this program with mode and the arguments (a wide command line: any name
// passes) while this one keeps its windows serviced, after deafMilliseconds of not
// serving them (as a stopped instance); the exit code, or -1.
// Without a console, the standard handles are those given, or none at all.
int startSelf(const std::wstring& mode, const std::wstring& arguments, DWORD flags = 0, HANDLE output = nullptr,
              DWORD deafMilliseconds = 0)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + mode + L" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (flags & DETACHED_PROCESS) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(path, &commandLine[0], nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup, &process))
        return -1;
    Sleep(deafMilliseconds);
    DWORD code = static_cast<DWORD>(-1);
    if (pumpUntil(process.hProcess, 60000))
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

int startSecond(const std::string& arguments, DWORD deafMilliseconds = 0)
{
    std::wstring wide;
    platform::widen(arguments.c_str(), wide);
    return startSelf(L"second", wide, 0, nullptr, deafMilliseconds);
}

HWND makeWindow(const char* windowClass, const char* title, int x)
{
    WNDCLASSA description = {};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = windowClass;
    RegisterClassA(&description);
    HWND window = CreateWindowA(windowClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 100, 300, 200, nullptr,
                                nullptr, description.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}

// True when upper comes before lower in the order of the top-level windows.
bool isAbove(HWND upper, HWND lower)
{
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper)
            return true;
        if (window == lower)
            return false;
    }
    return false;
}

// What the window's start and a Write do with a folder: read its time.txt (the
// clock without a valid line) and write the form back there.
bool writeThere(const std::string& folder)
{
    const std::string path = settingsPathIn(folder);
    CameraSettings settings;
    const bool read = loadSettings(settings, path.c_str());
    if (!read)
        settingsFromClock(settings, KeepOptions::no);
    const platform::Result<void> written = saveSettings(settings, path.c_str());
    std::printf("window on %s: %s, %s\n", folder.c_str(), read ? "read" : "nothing read",
                written ? "written" : written.reason().c_str());
    return bool(written);
}

// What the program's window does with a folder handed over: it takes it, comes up
// and writes there.
struct Received {
    HWND window = nullptr;
    std::string folder;
    int count = 0;
};

bool receiveFolder(const std::string& folder, void* data)
{
    Received* received = static_cast<Received*>(data);
    received->folder = folder;
    ++received->count;
    platform::bringUp(received->window);
    writeThere(folder);
    return true;
}

// A fresh folder in the temporary directory.
std::wstring makeFolder(const wchar_t* name)
{
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    std::wstring folder = std::wstring(temporary) + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void removeFolder(const std::wstring& folder)
{
    DeleteFileW((folder + L"\\time.txt").c_str());
    RemoveDirectoryW(folder.c_str());
}

bool holdsSettingsFile(const std::wstring& folder)
{
    const DWORD attributes = GetFileAttributesW((folder + L"\\time.txt").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

int runGuard()
{
    check(platform::acquireInstanceGuard(guardName), "the first start holds the guard");
    const std::wstring cardWide = makeFolder(L"tq7probe card");
    const std::string card = platform::utf8(cardWide.c_str());

    int code = startSecond(quoted(card) + " 1000");
    check(code == 1, "a second start while no window of the class answers exits with 1");

    // The title is not what the hand-over looks for: only the class counts. A window
    // of the class that does not take folders (as a message box) lies on top of it.
    Received received;
    HWND guarded = makeWindow(guardName, "a title of no importance", 100);
    received.window = guarded;
    platform::receiveHandOversOn(guarded, receiveFolder, &received);
    HWND otherOfClass = makeWindow(guardName, "no receiver", 150);
    HWND cover = makeWindow("TQ7probeCover", "cover", 200);
    ShowWindow(guarded, SW_MINIMIZE);
    pumpUntil(nullptr, 500);
    check(guarded && cover && otherOfClass && IsIconic(guarded), "before the hand-over the window is iconified");

    code = startSecond(quoted(card));
    std::printf("second start exit code %d, folder received: %s\n", code, received.folder.c_str());
    check(code == 0, "a second start hands over its folder and exits with 0");
    check(received.count == 1 && received.folder == card, "the window received the folder, unchanged");
    pumpUntil(nullptr, 500);
    check(!IsIconic(guarded) && IsWindowVisible(guarded), "the window is restored");
    check(isAbove(guarded, cover), "the window came above the cover");
    check(GetForegroundWindow() == guarded, "the window is the foreground window");

    // The window does not answer within the wait: the second start says so, and the
    // folder, had its message been delivered late, is not taken.
    code = startSecond(quoted(card) + " 300", 1500);
    pumpUntil(nullptr, 500);
    check(code == 1, "a second start that the window does not answer in time exits with 1");
    check(received.count == 1, "the folder of a second start that gave up is not taken");

    const char* const refusedFolders[] = {"card", "C:\\no such folder\\tq7probe", ""};
    for (const char* folder : refusedFolders) {
        code = startSecond(quoted(folder) + " 2000");
        std::printf("folder %s: exit code %d\n", folder, code);
        check(code == secondRefused, "a relative, missing or empty folder is refused");
    }
    check(received.count == 1, "a refused folder never reaches the window");

    // Releasing leaves the handle open: the guard lasts as long as this process.
    platform::releaseInstanceGuard();
    code = startSecond(quoted(card));
    check(code == 0 && received.count == 2, "after the release a second start still hands over");

    // A start with a folder outside ASCII, and outside the ANSI code page, hands
    // it over as the command line names it, and the window writes there.
    const wchar_t* const names[] = {L"tq7probe Karte-\u00e4", L"tq7probe Karte-\u0436"};
    for (const wchar_t* name : names) {
        const std::wstring folder = makeFolder(name);
        const int before = received.count;
        code = startSelf(L"start", L"\"" + folder + L"\"");
        std::printf("start in %s: exit code %d, folder received: %s\n", platform::utf8(folder.c_str()).c_str(), code,
                    received.folder.c_str());
        check(code == 0 && received.count == before + 1 && received.folder == platform::utf8(folder.c_str()),
              "a start hands the folder over in UTF-8");
        check(holdsSettingsFile(folder), "the window wrote time.txt into that folder");
        removeFolder(folder);
    }

    platform::receiveHandOversOn(nullptr, nullptr, nullptr);
    const int count = received.count;
    code = startSecond(quoted(card) + " 1000");
    check(code == 1 && received.count == count, "once the window stops receiving, a second start gets no answer");

    DestroyWindow(cover);
    DestroyWindow(otherOfClass);
    DestroyWindow(guarded);
    removeFolder(cardWide);
    return failures ? 1 : 0;
}

// What start-up does without the guard: hand folder over, waiting up to milliseconds.
// The exit code of a second start, or -1 once this start holds the guard.
int handOver(const std::string& folder, int milliseconds)
{
    if (platform::acquireInstanceGuard(guardName))
        return -1;
    switch (platform::handOverToRunningInstance(guardName, folder, milliseconds)) {
    case platform::HandOver::taken:
        return 0;
    case platform::HandOver::refused:
        return secondRefused;
    case platform::HandOver::noAnswer:
        return 1;
    case platform::HandOver::becameFirst:
        break;
    }
    return -1;
}

// The entry's own steps, with the probe's name in place of the program's.
int runStart(int argc, char** argv)
{
    platform::useUtf8Arguments(argc, argv);
    const CommandLine command = parseCommandLine(argc - 1, argv + 1);
    if (command.action != CommandLine::openWindow)
        return runConsoleCommand(command);
    const int handedOver = handOver(command.folder, 5000);
    if (handedOver >= 0)
        return handedOver;
    return writeThere(command.folder) ? 0 : 1;
}

// The text of this process's console, its lines' trailing blanks dropped.
std::string consoleText()
{
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    std::string text;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info))
        return text;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, &row[0], DWORD(row.size()), COORD{0, y}, &read);
        std::wstring line = row.substr(0, read);
        while (!line.empty() && line.back() == L' ')
            line.pop_back();
        text += platform::utf8(line.c_str()) + "\n";
    }
    CloseHandle(console);
    return text;
}

void clearConsole()
{
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(console, &info);
    DWORD written = 0;
    FillConsoleOutputCharacterW(console, L' ', DWORD(info.dwSize.X) * DWORD(info.dwSize.Y), COORD{0, 0}, &written);
    SetConsoleCursorPosition(console, COORD{0, 0});
    CloseHandle(console);
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A console of its own that shows code page 437, as cmd.exe does in the US, and
// starts that have none (a detached process, as a program of the GUI subsystem
// is) and no standard handles: their text must reach this console, every name as
// typed, and their exit codes say what happened. A start given a file keeps it.
int runConsole()
{
    FreeConsole();
    check(AllocConsole() != 0, "the probe has a console of its own");
    SetConsoleOutputCP(437);
    struct Case {
        const wchar_t* arguments;
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {L"--version", 0, "tq7conf " TQ7_VERSION_TEXT "\n"},
        {L"--help", 0, "Usage: tq7conf [FOLDER]\n"},
        {L"--help", 0, "Without one, the window works on the card (a removable drive"},
        {L"--bogus", 2, "tq7conf: unknown option --bogus\nTry 'tq7conf --help' for more information.\n"},
        {L"--now C:\\fehlt-\u00e4", 2, "tq7conf: cannot use \"C:\\fehlt-\u00e4\" as the folder: "},
        {L"--now \"C:\\\u65e5\u672c \u0436\\fehlt\"", 2, "\"C:\\\u65e5\u672c \u0436\\fehlt\""},
    };
    for (const Case& c : cases) {
        clearConsole();
        const int code = startSelf(L"start", c.arguments, DETACHED_PROCESS);
        const std::string text = consoleText();
        const std::string arguments = platform::utf8(c.arguments);
        std::printf("%s exited with %d and showed on the console:\n%s", arguments.c_str(), code, text.c_str());
        check(code == c.code, arguments + " without standard handles exits with " + std::to_string(c.code));
        check(contains(text, c.shown), arguments + " without standard handles shows its text on the parent's console");
    }

    clearConsole();
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE file = CreateFileW(L"console-redirect.txt", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    const int code = startSelf(L"start", L"--now C:\\fehlt-\u00e4", DETACHED_PROCESS, file);
    char bytes[512] = {};
    DWORD got = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    ReadFile(file, bytes, sizeof bytes - 1, &got, nullptr);
    CloseHandle(file);
    const std::string text = consoleText();
    std::printf("a start given a file: exit code %d, the file holds:\n%s", code, bytes);
    check(code == 2 && std::string(bytes).rfind("tq7conf: cannot use \"C:\\fehlt-\xc3\xa4\" as the folder: ", 0) == 0 &&
              contains(bytes, "\r\n") && !contains(text, "tq7conf"),
          "a start given a file writes UTF-8 there with CR LF, not on the console");
    return failures ? 1 : 0;
}

// No console anywhere, as from a shortcut or the task scheduler: the text goes
// nowhere, and the exit codes still tell the truth, the same with a broken pipe.
int runNowhere()
{
    FreeConsole();
    const std::wstring folder = makeFolder(L"tq7probe nowhere-\u0436");
    DeleteFileW((folder + L"\\time.txt").c_str());
    struct Case {
        std::wstring arguments;
        int code;
    };
    const Case cases[] = {
        {L"--version", 0},
        {L"--help", 0},
        {L"--now \"" + folder + L"\"", 0},
        {L"--bogus", 2},
        {L"--now C:\\fehlt-\u00e4", 2},
    };
    for (const Case& c : cases) {
        const int code = startSelf(L"start", c.arguments, DETACHED_PROCESS);
        const std::string arguments = platform::utf8(c.arguments.c_str());
        std::printf("%s, no console and no standard handles: exit code %d\n", arguments.c_str(), code);
        check(code == c.code, arguments + " without console or handles exits with " + std::to_string(c.code));
    }
    check(holdsSettingsFile(folder), "--now without console or handles wrote time.txt");

    // A pipe whose reader is gone: the text cannot be written, and the exit code says so.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    CreatePipe(&reader, &writer, &inherited, 0);
    CloseHandle(reader);
    const int code = startSelf(L"start", L"--version", DETACHED_PROCESS, writer);
    CloseHandle(writer);
    std::printf("--version into a broken pipe: exit code %d\n", code);
    check(code == standardOutputFailed, "--version into a broken pipe exits with standard output's own code");
    removeFolder(folder);
    return failures ? 1 : 0;
}

// Runs start detached with standard output and error in a file: what it wrote there.
std::string startWithFile(const std::wstring& arguments, int& code)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE file = CreateFileW(L"start-output.txt", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    code = startSelf(L"start", arguments, DETACHED_PROCESS, file);
    char bytes[1024] = {};
    DWORD got = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    ReadFile(file, bytes, sizeof bytes - 1, &got, nullptr);
    CloseHandle(file);
    std::string text(bytes, got);
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// Folder arguments on drive E: (the test maps it) as cmd.exe hands them on: a
// quoted folder that ends in a backslash arrives with a quote in its place.
int runQuotes()
{
    const std::wstring card = L"E:";
    const std::wstring inside = L"E:\\Karte \u00e4";
    CreateDirectoryW(inside.c_str(), nullptr);
    struct Case {
        const wchar_t* arguments;
        int code;
        std::wstring writtenIn;  // or what standard error starts with
    };
    const Case cases[] = {
        {L"--now \"E:\\\"", 0, card},
        {L"--now E:\\", 0, card},
        {L"--now E:", 0, card},
        {L"--now \"E:\\Karte \u00e4\\\"", 0, inside},
        {L"--now \"E:\\Karte \u00e4\"", 0, inside},
        {L"--now \"E:\\\" .", 2, L"tq7conf: stray quote in E:\" .: "},
        {L"\"E:\\\"Karte", 2, L"tq7conf: stray quote in E:\"Karte: "},
    };
    for (const Case& c : cases) {
        if (c.code == 0)
            DeleteFileW((c.writtenIn + L"\\time.txt").c_str());
        int code = -1;
        const std::string text = startWithFile(c.arguments, code);
        const std::string arguments = platform::utf8(c.arguments);
        std::printf("%s: exit code %d, printed %s", arguments.c_str(), code, text.c_str());
        if (c.code == 0)
            check(code == 0 && holdsSettingsFile(c.writtenIn),
                  arguments + " writes time.txt into " + platform::utf8(c.writtenIn.c_str()));
        else
            check(code == 2 && text.rfind(platform::utf8(c.writtenIn.c_str()), 0) == 0 &&
                      contains(text, "\nTry 'tq7conf --help'"),
                  arguments + " is a usage error that names the stray quote");
    }
    DeleteFileW((inside + L"\\time.txt").c_str());
    RemoveDirectoryW(inside.c_str());
    DeleteFileW((card + L"\\time.txt").c_str());
    return failures ? 1 : 0;
}

// The footer's folder as Windows users read it: the path as it is, the profile
// folder and what lies below it too, never "~".
int runFooter()
{
    const std::string profile = platform::homeFolder();
    check(!profile.empty(), "the profile folder is known");
    const std::string cases[] = {profile, profile + "\\Desktop\\Q7 Ordner", "E:\\"};
    for (const std::string& folder : cases) {
        const std::string shown = homeShortened(folder, platform::folderShownAsTilde());
        std::printf("%s shows as %s\n", folder.c_str(), shown.c_str());
        check(shown == folder, folder + " shows as it is");
    }
    return failures ? 1 : 0;
}

int runSecond(const char* folder, int milliseconds)
{
    const int handedOver = handOver(folder, milliseconds);
    if (handedOver >= 0)
        return handedOver;
    platform::releaseInstanceGuard();
    return secondGotGuard;
}

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;  // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// The size of the colour image of an icon, or 0 without one.
int iconWidth(platform::IconHandle icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(static_cast<HICON>(const_cast<void*>(icon)), &info))
        return 0;
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

void checkIconGroup()
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(TQ7_ICON_ID), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    const IconGroupHeader* group =
        found ? static_cast<const IconGroupHeader*>(LockResource(LoadResource(nullptr, found))) : nullptr;
    check(group != nullptr, "icon group 101 is in the executable");
    if (!group)
        return;
    const int wanted[] = {256, 64, 48, 40, 32, 24, 20, 16};
    for (int size : wanted) {
        bool present = false;
        for (int i = 0; i < group->count; ++i) {
            const IconGroupEntry& entry = group->entries[i];
            int width = entry.width ? entry.width : 256;
            present = present || (width == size && entry.bitCount == 32);
        }
        char what[80];
        std::snprintf(what, sizeof what, "icon group 101 holds a 32-bit image of %d x %d", size, size);
        check(present, what);
    }
}

void checkVersion()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    static char data[16384];
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    bool read = size && size <= sizeof data && GetFileVersionInfoA(path, 0, sizeof data, data) &&
                VerQueryValueA(data, "\\", reinterpret_cast<void**>(&fixed), &length) && fixed;
    check(read, "the version block can be read");
    if (!read)
        return;
    std::printf("file version %lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xffff,
                fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xffff);
    const WORD version[] = {TQ7_VERSION_NUMBERS};
    const DWORD high = MAKELONG(version[1], version[0]), low = MAKELONG(version[3], version[2]);
    check(fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low && fixed->dwProductVersionMS == high &&
              fixed->dwProductVersionLS == low,
          "file and product version are " TQ7_VERSION_TEXT);
    struct Entry {
        const char* name;
        const char* wanted;
    };
    // The recorder's maker only where the recorder is meant.
    const Entry entries[] = {
        {"FileVersion", TQ7_VERSION_TEXT},
        {"CompanyName", "the tq7conf maintainers"},
        {"LegalCopyright", "Copyright (C) 2026 the tq7conf maintainers"},
        {"FileDescription", "Tessaran Q7 configurator"},
        {"ProductName", "Tessaran Q7 configurator"},
    };
    for (const Entry& entry : entries) {
        char* text = nullptr;
        const std::string query = std::string("\\StringFileInfo\\040904b0\\") + entry.name;
        read = VerQueryValueA(data, query.c_str(), reinterpret_cast<void**>(&text), &length);
        std::printf("%s: %s\n", entry.name, read && text ? text : "(none)");
        check(read && text && std::strcmp(text, entry.wanted) == 0,
              std::string("the version block's ") + entry.name + " is " + entry.wanted);
    }
}

// The manifest as the executable carries it.
std::string manifestText()
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    const char* bytes = found ? static_cast<const char*>(LockResource(LoadResource(nullptr, found))) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(nullptr, found)) : std::string();
}

// The icons that a window takes at each DPI, in the sizes the system asks for.
void checkIconSizes()
{
    struct Case {
        UINT dpi;
        int bigSize;
        int smallSize;
    };
    const Case cases[] = {{96, 32, 16}, {120, 40, 20}, {144, 48, 24}, {192, 64, 32}};
    for (const Case& c : cases) {
        const platform::IconSizes sizes = platform::iconSizesAt(c.dpi);
        const int big = iconWidth(platform::programIconAt(sizes.bigSize));
        const int small = iconWidth(platform::programIconAt(sizes.smallSize));
        std::printf("at %u dpi the system asks for %d and %d pixels, the icons load at %d and %d\n", c.dpi,
                    sizes.bigSize, sizes.smallSize, big, small);
        check(sizes.bigSize == c.bigSize && sizes.smallSize == c.smallSize && big == c.bigSize &&
                  small == c.smallSize,
              "at " + std::to_string(c.dpi) + " dpi the icons load at " + std::to_string(c.bigSize) + " and " +
                  std::to_string(c.smallSize) + " pixels");
    }
    HWND window = makeWindow("TQ7probeIcons", "icons", 100);
    const platform::IconSizes here = platform::iconSizesFor(window);
    check(here.bigSize == GetSystemMetrics(SM_CXICON) && here.smallSize == GetSystemMetrics(SM_CXSMICON),
          "a window on this screen asks for the system's icon sizes");
    // Moved to a monitor at 200 %: the system tells the window its new DPI.
    platform::keepIconsSizedOn(window);
    RECT suggested = {100, 100, 700, 500};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    const int big = iconWidth(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)));
    const int small = iconWidth(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)));
    std::printf("after a change to 192 dpi the window's icons are %d and %d pixels\n", big, small);
    check(big == 64 && small == 32, "a window moved to 192 dpi takes its icons at 64 and 32 pixels");
    DestroyWindow(window);
}

// Where the common controls of this process come from. The manifest's
// dependency selects the side-by-side assembly of version 6; without it the
// system directory's older library is loaded.
bool commonControlsVersion6()
{
    HMODULE library = LoadLibraryA("comctl32.dll");
    char path[MAX_PATH] = {};
    if (library)
        GetModuleFileNameA(library, path, MAX_PATH);
    std::printf("common controls from %s\n", path);
    CharLowerA(path);
    return std::strstr(path, "microsoft.windows.common-controls_6595b64144ccf1df_6.0.") != nullptr;
}

// With "absent" the executable was built without the resource script, and
// nothing of it may be found.
int runResources(bool absent, bool perMonitor)
{
    platform::IconHandle big = platform::loadProgramIcon(64);
    platform::IconHandle small = platform::loadProgramIcon(16);
    bool controls6 = commonControlsVersion6();
    if (absent) {
        check(!big && !small, "without the resource there is no program icon, at either size");
        check(!controls6, "without the manifest the process gets older common controls");
        return failures ? 1 : 0;
    }
    check(iconWidth(big) == 64, "the big icon is 64 x 64");
    check(iconWidth(small) == 16, "the small icon is 16 x 16");
    check(big && platform::loadProgramIcon(64) == big, "the icons are shared: loading again gives the same handle");
    checkIconGroup();
    checkIconSizes();
    checkVersion();
    check(controls6, "the manifest brings in the common controls of version 6");
    const std::string manifest = manifestText();
    check(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true<") !=
              std::string::npos,
          "the manifest declares the program aware of long paths");
    check(manifest.find("<gdiScaling ") != std::string::npos, "the manifest keeps GDI scaling");
    check(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>") != std::string::npos,
          "the manifest asks to run as the invoker");
    // Wine counts every process per-monitor aware, manifest or not: only the
    // declaration can be seen here.
    const bool declared = manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                        "PerMonitorV2, PerMonitor<") != std::string::npos &&
                          manifest.find(">true/pm<") != std::string::npos;
    if (perMonitor)
        check(declared, "the manifest of the FLTK 1.4 build declares per-monitor DPI awareness");
    else
        check(!declared && manifest.find("dpiAware") == std::string::npos,
              "the manifest of an older toolkit's build leaves the scaling to the system");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "guard") == 0)
        return runGuard();
    if (std::strcmp(mode, "second") == 0 && argc > 2)
        return runSecond(argv[2], argc > 3 ? std::atoi(argv[3]) : 5000);
    if (std::strcmp(mode, "start") == 0)
        return runStart(argc, argv);
    if (std::strcmp(mode, "console") == 0)
        return runConsole();
    if (std::strcmp(mode, "nowhere") == 0)
        return runNowhere();
    if (std::strcmp(mode, "quotes") == 0)
        return runQuotes();
    if (std::strcmp(mode, "footer") == 0)
        return runFooter();
    if (std::strcmp(mode, "alone") == 0) {
        check(platform::acquireInstanceGuard(guardName), "the guard can be had");
        return failures ? 1 : 0;
    }
    if (std::strcmp(mode, "language") == 0) {
        std::printf("0x%04x\n", GetSystemDefaultLangID());
        selectLocale();
        std::printf("%s\n%s\n", localeName, interfaceFace);
        return 0;
    }
    if (std::strcmp(mode, "resources") == 0)
        return runResources(argc > 2 && std::strcmp(argv[2], "absent") == 0,
                            argc > 2 && std::strcmp(argv[2], "perMonitor") == 0);
    std::fprintf(stderr,
                 "usage: platformProbe guard|second FOLDER [MS]|start [ARGUMENTS]|console|nowhere|quotes|footer|alone|language|resources "
                 "[absent]\n");
    return 2;
}
