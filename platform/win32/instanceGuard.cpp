// One instance at a time: a named mutex whose mere existence is the guard.
// A second start finds the running instance's windows by their class and sends
// its folder with WM_COPYDATA, as UTF-8; the main window's procedure is
// subclassed to answer with a value of its own, which no other window of the
// class (a message box, say) gives. "Accepted" carries a ticket that the second
// start posts back once it has the answer; only then is the folder taken, so a
// start that timed out (the instance was stopped, say) leaves the window as it is.
#include "platform/instanceGuard.h"

#include "platform/win32/utf8Text.h"
#include "platform/win32/windowHandOver.h"

#include <commctrl.h>
#include <cstdio>
#include <string>

namespace platform {

namespace {

HANDLE instanceMutex = nullptr;  // open until the process ends; the guard goes with it
std::string guardName;

const ULONG_PTR folderMessageTag = 0x54513743;  // "TQ7C": what else may arrive as WM_COPYDATA is ignored
const LRESULT folderAccepted = 0x71370000;      // | the ticket, 1 to 0xffff
const LRESULT folderRefused = 0x7138;
const DWORD longestFolder = 3 * 32767;  // bytes: the longest path Windows knows, in UTF-8

const UINT_PTR subclassId = 0x7139;
HWND receivingWindow = nullptr;
FolderReceiver folderReceiver = nullptr;
void* receiverData = nullptr;

// Folders accepted whose tickets have not come back yet; a few, for starts
// that answer out of order.
struct Pending {
    WPARAM ticket = 0;
    std::string folder;
};
Pending pending[4];
WPARAM lastTicket = 0;

// The message a second start posts with its ticket; the same number in every process.
UINT acknowledgement(const char* name)
{
    return RegisterWindowMessageA((std::string(name) + " hand-over acknowledged").c_str());
}
UINT acknowledgementMessage = 0;

// An absolute path (a drive's or a share's) of an existing folder, in UTF-8.
bool isAbsoluteFolder(const std::string& folder)
{
    if (folder.empty() || folder.find('\0') != std::string::npos)
        return false;
    std::wstring wide;
    if (!widen(folder.c_str(), wide))
        return false;
    const bool drive = wide.size() >= 3 && wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/') &&
                       ((wide[0] >= L'A' && wide[0] <= L'Z') || (wide[0] >= L'a' && wide[0] <= L'z'));
    const bool share = wide.size() >= 3 && wide[0] == L'\\' && wide[1] == L'\\';
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return (drive || share) && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

LRESULT acceptFolder(const COPYDATASTRUCT* message)
{
    if (!message->lpData || message->cbData == 0 || message->cbData > longestFolder)
        return folderRefused;
    const std::string folder(static_cast<const char*>(message->lpData), message->cbData);
    if (!isAbsoluteFolder(folder))
        return folderRefused;
    lastTicket = lastTicket % 0xffff + 1;
    Pending& slot = pending[lastTicket % (sizeof pending / sizeof pending[0])];
    slot.ticket = lastTicket;
    slot.folder = folder;
    return folderAccepted | static_cast<LRESULT>(lastTicket);
}

void takeFolder(WPARAM ticket)
{
    if (ticket == 0)
        return;
    for (Pending& slot : pending) {
        if (slot.ticket == ticket) {
            const std::string folder = slot.folder;
            slot = Pending();
            folderReceiver(folder, receiverData);
            return;
        }
    }
}

LRESULT CALLBACK handOverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_COPYDATA && folderReceiver && lParam) {
        const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->dwData == folderMessageTag)
            return acceptFolder(data);
    }
    if (message == acknowledgementMessage && acknowledgementMessage && folderReceiver) {
        takeFolder(wParam);
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

bool acquireInstanceGuard(const char* name, GuardTrouble* trouble)
{
    if (trouble)
        *trouble = GuardTrouble();
    guardName = name;
    acknowledgementMessage = acknowledgement(name);
    instanceMutex = CreateMutexA(nullptr, FALSE, name);
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(instanceMutex);
        instanceMutex = nullptr;
        return false;
    }
    // Created, or not created at all: either way this start goes on.
    if (!instanceMutex && trouble) {
        char reason[64];
        std::snprintf(reason, sizeof reason, "system error %lu", static_cast<unsigned long>(error));
        *trouble = {GuardTrouble::noGuard, "the named mutex " + guardName, reason};
    }
    return true;
}

std::string instanceGuardPlace() { return "the named mutex " + guardName + " of this session"; }

void releaseInstanceGuard()
{
    // The mutex was never owned, so this fails quietly. The handle stays open:
    // the guard lasts until the process has ended.
    ReleaseMutex(instanceMutex);
}

HandOver handOverToRunningInstance(const char* name, const std::string& folder, int waitMilliseconds,
                                   GuardTrouble* troubleIfFirst)
{
    if (folder.empty() || folder.size() > longestFolder)
        return HandOver::refused;
    const DWORD start = GetTickCount();
    const UINT acknowledged = acknowledgement(name);
    for (;;) {
        // Every window of the class is asked; only the main window answers with a value of ours.
        for (HWND window = FindWindowExA(nullptr, nullptr, name, nullptr); window;
             window = FindWindowExA(nullptr, window, name, nullptr)) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= static_cast<DWORD>(waitMilliseconds))
                break;
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            AllowSetForegroundWindow(process);  // the start the user just made may pass the foreground on
            COPYDATASTRUCT message = {};
            message.dwData = folderMessageTag;
            message.cbData = static_cast<DWORD>(folder.size());
            message.lpData = const_cast<char*>(folder.data());
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message), SMTO_ABORTIFHUNG,
                                    static_cast<DWORD>(waitMilliseconds) - elapsed, &answer)) {
                if (answer == static_cast<DWORD_PTR>(folderRefused))
                    return HandOver::refused;
                // Posted, it is taken whenever that instance gets to it, however late.
                const DWORD_PTR ticket = answer & 0xffff;
                if ((answer & ~static_cast<DWORD_PTR>(0xffff)) == static_cast<DWORD_PTR>(folderAccepted) && ticket &&
                    PostMessageA(window, acknowledged, ticket, 0))
                    return HandOver::taken;
            }
        }
        // No main window yet (the first instance is still starting) or none any more.
        if (acquireInstanceGuard(name, troubleIfFirst))
            return HandOver::becameFirst;
        if (GetTickCount() - start >= static_cast<DWORD>(waitMilliseconds))
            return HandOver::noAnswer;
        Sleep(20);
    }
}

void receiveHandOversOn(HWND window, FolderReceiver receiver, void* data)
{
    if (receivingWindow && (!receiver || window != receivingWindow)) {
        RemoveWindowSubclass(receivingWindow, handOverProcedure, subclassId);  // fails quietly on a window gone
        receivingWindow = nullptr;
    }
    folderReceiver = receiver;
    receiverData = data;
    if (!receiver)
        for (Pending& slot : pending)
            slot = Pending();
    if (receiver && window && !receivingWindow) {
        if (SetWindowSubclass(window, handOverProcedure, subclassId, 0))
            receivingWindow = window;
        else
            folderReceiver = nullptr;
    }
}

}  // namespace platform
