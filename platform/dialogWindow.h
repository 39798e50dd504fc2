// Making a message dialog the dialog of the program's window.
#pragma once

class Fl_Window;

namespace platform {

// Called right after dialog is shown, before it is drawn: makes it owner's
// dialog where the system leaves that to the program, so that the window
// manager frames it as a dialog (no minimize or maximize) and keeps it above
// owner. On X11 it is typed as a dialog and transient for owner; on Wayland
// and Windows the toolkit already makes a modal window its owner's child.
void makeDialogOf(Fl_Window* dialog, Fl_Window* owner);

}  // namespace platform
