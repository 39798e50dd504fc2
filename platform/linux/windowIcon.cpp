// Placeholder until the icon lands: every window keeps the default icon.
#include "platform/windowIcon.h"

namespace platform {

IconHandle loadProgramIcon(int) { return nullptr; }

void setWindowIcons(Fl_Window*, IconHandle, IconHandle) {}

}  // namespace platform
