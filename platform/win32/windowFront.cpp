// The toolkit's window as the native window that the hand-over and the
// bringing up work on.
#include "platform/instanceGuard.h"
#include "platform/windowFront.h"
#include "platform/win32/nativeWindow.h"
#include "platform/win32/windowHandOver.h"
#include "platform/win32/windowRaise.h"

namespace platform {

void receiveHandOvers(Fl_Window* window, FolderReceiver receiver, void* data)
{
    receiveHandOversOn(nativeWindow(window), receiver, data);
}

void bringWindowUp(Fl_Window* window)
{
    if (HWND native = nativeWindow(window))
        bringUp(native);
}

}  // namespace platform
