// Volumes coming and going, seen on a native window, apart from the toolkit, so
// that the Wine probe can drive it with a window of its own.
#pragma once

#include "platform/cardWatch.h"

#include <windows.h>

namespace platform {

// Subclasses window: each volume that arrives or is removed calls changed(data).
// A null window or changed undoes that.
void watchVolumesOn(HWND window, CardsChanged changed, void* data);

}  // namespace platform
