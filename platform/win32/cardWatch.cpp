// The toolkit's main window as the native window that sees volumes come and go.
#include "platform/cardWatch.h"
#include "platform/win32/volumeChanges.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace platform {

void watchCards(Fl_Window* window, CardsChanged changed, void* data)
{
    watchVolumesOn(window && window->shown() ? fl_xid(window) : nullptr, changed, data);
}

}  // namespace platform
