// FLTK creates a modal window owned by the window it showed before it (here
// the program's window), and Windows keeps an owned window above its owner and
// out of the taskbar. Nothing is left to add.
#include "platform/dialogWindow.h"

namespace platform {

void makeDialogOf(Fl_Window*, Fl_Window*) {}

}  // namespace platform
