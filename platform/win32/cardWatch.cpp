// Windows sends WM_DEVICECHANGE to every top-level window when a volume comes
// or goes. It is sent, not posted, so it never passes the toolkit's message
// loop: the main window's procedure is subclassed to see it.
#include "platform/cardWatch.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <windows.h>
#include <commctrl.h>
#include <dbt.h>

namespace platform {

namespace {

const UINT_PTR subclassId = 0x7137;
HWND watched = nullptr;
CardsChanged onChange = nullptr;
void* changeData = nullptr;

LRESULT CALLBACK watchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_DEVICECHANGE && (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
        const DEV_BROADCAST_HDR* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
        if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME && onChange)
            onChange(changeData);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void watchCards(Fl_Window* window, CardsChanged changed, void* data)
{
    if (watched) {
        RemoveWindowSubclass(watched, watchProcedure, subclassId);
        watched = nullptr;
    }
    onChange = changed;
    changeData = data;
    if (changed && window && window->shown() && SetWindowSubclass(fl_xid(window), watchProcedure, subclassId, 0))
        watched = fl_xid(window);
}

}  // namespace platform
