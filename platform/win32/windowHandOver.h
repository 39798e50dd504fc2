// The Windows hand-over on a native window, apart from the toolkit, so that
// the Wine probe can drive it with a window of its own.
#pragma once

#include "platform/instanceGuard.h"

#include <windows.h>

namespace platform {

// Subclasses window: a later start's WM_COPYDATA reaches receiver. A null
// receiver puts the window's own procedure back.
void receiveHandOversOn(HWND window, FolderReceiver receiver, void* data);

}  // namespace platform
