// The toolkit's main window as the native window that sees volumes come and go.
#include "platform/cardWatch.h"
#include "platform/win32/nativeWindow.h"
#include "platform/win32/volumeChanges.h"

namespace platform {

void watchCards(Fl_Window* window, CardsChanged changed, void* data)
{
    watchVolumesOn(nativeWindow(window), changed, data);
}

}  // namespace platform
