// What becomes of the display's errors. Xlib's own handlers end the process on
// any error, and the toolkit puts its own in place only when it opens the
// display itself; this program opens it.
#pragma once

#include <X11/Xlib.h>

namespace platform {

// From here on an X error is said in one line on standard error and the program
// goes on; a lost connection ends it with one line and exit code 1.
void handleXErrors();

// While one lives, X errors of the requests made meanwhile are noted here, not
// said: for requests that may fail by the way things are (a window that has gone).
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether a request made since the trap was set failed; waits for the
    // display's answers to them.
    bool caught();

private:
    Display* display;
    XErrorTrap* outer;
    bool failed = false;
    friend int onXError(Display*, XErrorEvent*);
};

}  // namespace platform
