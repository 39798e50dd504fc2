// On X11 the window is activated through the window manager where one runs and
// offers _NET_ACTIVE_WINDOW (asked as a pager is: the user's own request), else
// it is mapped, raised and given the input focus directly. What the root window
// says of the window manager may be left over from one that has gone, and the
// window may go while it is asked for: such requests fail quietly. On Wayland (FLTK 1.4's
// backend, chosen at start) the compositor is asked to activate it, with the
// token that came with the hand-over; no X call is made there.
#include "platform/windowFront.h"

#include "platform/linux/activationToken.h"
#include "platform/linux/xErrors.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#if TQ7_WAYLAND
#include "platform/linux/waylandActivation.h"
#endif

#include <X11/Xatom.h>

namespace platform {

namespace {

// The window that property of window names, or None.
Window windowIn(Display* display, Window window, Atom property)
{
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success && data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            named = *reinterpret_cast<const Window*>(data);
        XFree(data);
    }
    return named;
}

// A window manager runs when the window the root names as its check window
// exists and names itself the same way.
bool windowManagerRuns(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XErrorTrap trap(display);
    const Window checkWindow = windowIn(display, DefaultRootWindow(display), check);
    return checkWindow != None && windowIn(display, checkWindow, check) == checkWindow && !trap.caught();
}

bool windowManagerSupports(Display* display, Atom feature)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &remaining, &data) == Success && data) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == feature;
        XFree(data);
    }
    return found;
}

// Gives the window the focus if it is viewable; it may be unmapped meanwhile.
void focusIfViewable(Display* display, Window window)
{
    XErrorTrap trap(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    trap.caught();
}

}  // namespace

void bringWindowUp(Fl_Window* window)
{
    const std::string token = takeActivationToken();
    if (!window || !window->shown())
        return;
#if TQ7_WAYLAND
    if (fl_wl_display()) {
        activateWaylandWindow(window, token.c_str());
        return;
    }
#endif
#if FL_API_VERSION >= 10400
    Display* display = fl_x11_display();
    if (!display)
        return;  // a backend that is neither
#else
    Display* display = fl_display;
#endif
#if FL_API_VERSION >= 10400
    const Window xid = fl_x11_xid(window);
#else
    const Window xid = fl_xid(window);
#endif
    const Window root = DefaultRootWindow(display);
    // Mapped again, if unmapped; a window manager takes this as the request to
    // restore an iconified window, and manages a withdrawn one anew.
    XMapRaised(display, xid);
    const Atom activate = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    if (windowManagerRuns(display) && windowManagerSupports(display, activate)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = xid;
        event.xclient.message_type = activate;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // from a pager: honoured whatever the focus-stealing rules
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = None;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        focusIfViewable(display, xid);  // the focus can go to a viewable window only
    }
    XFlush(display);
}

}  // namespace platform
