// GetSystemMetricsForDpi and GetDpiForWindow came with Windows 10 (1607); on
// older systems there is one DPI, the system's, and its metrics.
#include "platform/win32/iconSizes.h"

#include "res/tq7conf.h"

#include <commctrl.h>

#include <vector>

namespace platform {

namespace {

using MetricsForDpi = int(WINAPI*)(int, UINT);
using DpiForWindow = UINT(WINAPI*)(HWND);

// A function of user32, or null where this Windows lacks it.
template <class Function>
Function fromUser32(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleA("user32.dll"), name);
    // By way of void (*)(void), which a function pointer may take any type from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(found));
}

// Together with the procedure this identifies the subclass, so setting and removing must use the
// same pair.
const UINT_PTR subclassId = 0x713A;

LRESULT CALLBACK iconProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The last message a window gets; the subclass has to be gone before the window is.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, iconProcedure, subclassId);
    // The rest of the chain handles the message first, so the icons set below are not replaced by
    // what it does.
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_DPICHANGED) {
        // The low word is the new horizontal DPI, equal to the vertical one in the high word.
        const IconSizes sizes = iconSizesAt(LOWORD(wParam));
        if (HICON bigIcon = programIconAt(sizes.bigSize))
            SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
        if (HICON smallIcon = programIconAt(sizes.smallSize))
            SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    }
    return result;
}

}  // namespace

IconSizes iconSizesAt(UINT dpi)
{
    // Looked up at the first call and kept, null included.
    static const MetricsForDpi metricsForDpi = fromUser32<MetricsForDpi>("GetSystemMetricsForDpi");
    if (metricsForDpi)
        return {metricsForDpi(SM_CXICON, dpi), metricsForDpi(SM_CXSMICON, dpi)};
    return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)};
}

IconSizes iconSizesFor(HWND window)
{
    static const DpiForWindow dpiForWindow = fromUser32<DpiForWindow>("GetDpiForWindow");
    // 0 stands for no answer, be it an old system, a null window or an invalid one, and leads to
    // the system's metrics.
    const UINT dpi = dpiForWindow && window ? dpiForWindow(window) : 0;
    if (dpi)
        return iconSizesAt(dpi);
    return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)};
}

HICON programIconAt(int size)
{
    struct Loaded {
        int size;
        HICON icon;
    };
    // Icons stay here until the process ends and are not destroyed, since windows given one by
    // WM_SETICON go on using it.
    static std::vector<Loaded> loaded;
    for (const Loaded& icon : loaded)
        if (icon.size == size)
            return icon.icon;
    const HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(TQ7_ICON_ID), IMAGE_ICON, size, size, 0));
    // A failed load is not kept, so the next call tries again.
    if (icon)
        loaded.push_back({size, icon});
    return icon;
}

void keepIconsSizedOn(HWND window)
{
    // A repeated call for the same window does not add a second subclass, as procedure and id are
    // the same.
    SetWindowSubclass(window, iconProcedure, subclassId, 0);
}

}  // namespace platform
