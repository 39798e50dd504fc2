// Windows sends WM_DEVICECHANGE to every top-level window when a volume comes
// or goes. It is sent, not posted, so it never passes a message loop's
// dispatch (nor the toolkit's system handlers): the window's procedure is
// subclassed to see it.
#include "platform/win32/volumeChanges.h"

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

void watchVolumesOn(HWND window, CardsChanged changed, void* data)
{
    if (watched) {
        RemoveWindowSubclass(watched, watchProcedure, subclassId);
        watched = nullptr;
    }
    onChange = changed;
    changeData = data;
    if (window && changed && SetWindowSubclass(window, watchProcedure, subclassId, 0))
        watched = window;
}

}  // namespace platform
