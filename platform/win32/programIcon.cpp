// The program icon from the executable's own resources.
#include "platform/windowIcon.h"

#include "res/tq7conf.h"

#include <windows.h>

namespace platform {

IconHandle loadProgramIcon(int size)
{
    // The executable's module, where the resources are linked in. Shared icons
    // belong to the system and are never destroyed here.
    return LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(TQ7_ICON_ID), IMAGE_ICON, size, size,
                      LR_SHARED);
}

}  // namespace platform
