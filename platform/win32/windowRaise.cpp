// Bringing a window of this program up: Windows gives the foreground only to
// the program the user works with, so a refusal is met by sharing the input
// state with the thread whose window has it.
#include "platform/win32/windowRaise.h"

namespace platform {

void bringUp(HWND window)
{
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOW);
    if (SetForegroundWindow(window))
        return;
    // Refused (the foreground belongs to another program): sharing the input
    // state with the foreground window's thread lets this one take its place.
    const HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD current = GetCurrentThreadId();
    if (foregroundThread && foregroundThread != current && AttachThreadInput(current, foregroundThread, TRUE)) {
        BringWindowToTop(window);
        SetForegroundWindow(window);
        AttachThreadInput(current, foregroundThread, FALSE);
    } else {
        BringWindowToTop(window);
    }
}

}  // namespace platform
