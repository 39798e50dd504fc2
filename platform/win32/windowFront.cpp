// The toolkit's window as the native window that the hand-over and the
// bringing up work on.
#include "platform/instanceGuard.h"
#include "platform/windowFront.h"
#include "platform/win32/windowHandOver.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace platform {

void receiveHandOvers(Fl_Window* window, FolderReceiver receiver, void* data)
{
    receiveHandOversOn(window && window->shown() ? fl_xid(window) : nullptr, receiver, data);
}

void bringWindowUp(Fl_Window* window)
{
    if (window && window->shown())
        bringUp(fl_xid(window));
}

}  // namespace platform
