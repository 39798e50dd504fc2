// The type, the hints and WM_TRANSIENT_FOR are set in the requests that follow the map,
// before the toolkit flushes them, so a window manager reads them when it
// manages the window. FLTK makes a modal window transient for whichever window
// it showed last (a tooltip, say); the owner is named here.
#include "platform/dialogWindow.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

namespace platform {

void makeDialogOf(Fl_Window* dialog, Fl_Window* owner)
{
    if (!dialog || !dialog->shown())
        return;
#if FL_API_VERSION >= 10400
    Display* display = fl_x11_display();
    if (!display)
        return;  // Wayland: the toolkit gives a modal window its parent
    const Window xid = fl_x11_xid(dialog);
    const Window ownerXid = owner && owner->shown() ? fl_x11_xid(owner) : 0;
#else
    Display* display = fl_display;
    const Window xid = fl_xid(dialog);
    const Window ownerXid = owner && owner->shown() ? fl_xid(owner) : 0;
#endif
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, xid, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialogType), 1);
    // Motif's hints, which window managers still read: moved and closed, with a
    // border, a title and a window menu; no minimize, maximize or resize.
    enum : long { functionsGiven = 1, decorationsGiven = 2, move = 4, close = 32, border = 2, title = 8, menu = 16 };
    const long motif[5] = {functionsGiven | decorationsGiven, move | close, border | title | menu, 0, 0};
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xid, motifHints, motifHints, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
    if (ownerXid)
        XSetTransientForHint(display, xid, ownerXid);
}

}  // namespace platform
