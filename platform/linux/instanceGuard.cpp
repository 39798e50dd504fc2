// The guard is an flock on a file in the user's private runtime directory: the
// kernel drops it when the process ends, however it ends. The hand-over looks
// for a shown top-level window by its WM_CLASS and restacks it above the others.
#include "platform/instanceGuard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int guardFile = -1;

// A directory under parent, opened without following a symbolic link, and
// made with mode 0700 first when create is set and it is missing.
int openDirectory(int parent, const char* name, bool create)
{
    int dir = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0 && errno == ENOENT && create && mkdirat(parent, name, 0700) == 0)
        dir = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return dir;
}

// The same, kept only when this user alone can reach it.
int openPrivateDirectory(int parent, const char* name, bool create)
{
    const int dir = openDirectory(parent, name, create);
    if (dir < 0)
        return -1;
    struct stat info;
    if (fstat(dir, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        close(dir);
        return -1;
    }
    return dir;
}

// $XDG_RUNTIME_DIR, or ~/.cache/tq7conf (made with mode 0700) where that is unset.
int openGuardDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return openPrivateDirectory(AT_FDCWD, runtime, false);

    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return -1;
    const int homeDir = open(home, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (homeDir < 0)
        return -1;
    const int cache = openDirectory(homeDir, ".cache", true);
    close(homeDir);
    if (cache < 0)
        return -1;
    const int dir = openPrivateDirectory(cache, "tq7conf", true);
    close(cache);
    return dir;
}

bool hasClass(Display* display, Window window, const char* windowClass)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool match = hint.res_class && std::strcmp(hint.res_class, windowClass) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return match;
}

// The topmost shown client window of the class, looking up to depth levels
// into window-manager frames. None when there is none.
Window findShownWindow(Display* display, Window parent, const char* windowClass, int depth)
{
    Window root, grandParent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &grandParent, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = count; i-- > 0 && found == None;) {  // children come bottom to top
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.override_redirect)
            continue;
        if (hasClass(display, children[i], windowClass))
            found = children[i];
        else if (depth > 0)
            found = findShownWindow(display, children[i], windowClass, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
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

// Windows may vanish while they are looked at; such errors only mean "not this one".
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool acquireInstanceGuard(const char* name)
{
    const int dir = openGuardDirectory();
    if (dir < 0)
        return true;
    const std::string fileName = std::string(name) + ".lock";
    const int file = openat(dir, fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    close(dir);
    if (file < 0)
        return true;
    if (flock(file, LOCK_EX | LOCK_NB) == 0) {
        guardFile = file;
        return true;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(file);
    return !heldElsewhere;
}

void releaseInstanceGuard()
{
    if (guardFile >= 0) {
        flock(guardFile, LOCK_UN);
        close(guardFile);
        guardFile = -1;
    }
}

void raiseRunningInstance(const char* windowClass)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XErrorHandler previousHandler = XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    const Window window = findShownWindow(display, root, windowClass, 2);
    const Atom restack = XInternAtom(display, "_NET_RESTACK_WINDOW", False);
    if (window != None) {
        if (windowManagerSupports(display, restack)) {
            // Asked of the window manager as a pager would: restack only, no activation.
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = restack;
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2;
            event.xclient.data.l[1] = None;
            event.xclient.data.l[2] = Above;
            XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        } else {
            XRaiseWindow(display, window);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
}

}  // namespace platform
