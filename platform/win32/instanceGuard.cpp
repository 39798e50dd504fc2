// One instance at a time: a named mutex whose mere existence is the guard,
// and the hand-over of a second start to the window of the running one.
#include "platform/instanceGuard.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE instanceMutex = nullptr;  // open until the process ends; the guard goes with it

}  // namespace

bool acquireInstanceGuard(const char* name)
{
    instanceMutex = CreateMutexA(nullptr, FALSE, name);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(instanceMutex);
        instanceMutex = nullptr;
        return false;
    }
    // Created, or not created at all: either way this start goes on.
    return true;
}

void releaseInstanceGuard()
{
    // The mutex was never owned, so this fails quietly. The handle stays open:
    // the guard lasts until the process has ended.
    ReleaseMutex(instanceMutex);
}

void raiseRunningInstance(const char* windowClass)
{
    HWND window = FindWindowA(windowClass, nullptr);
    if (!window)
        return;
    DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    DWORD current = GetCurrentThreadId();
    // Sharing the input state with the window's thread for the one call lets
    // another process reorder the window at all; it is detached right after.
    if (windowThread != current && AttachThreadInput(current, windowThread, TRUE)) {
        BringWindowToTop(window);
        AttachThreadInput(current, windowThread, FALSE);
    }
}

}  // namespace platform
