#include "platform/linux/xErrors.h"

#include "platform/textCatalog.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

XErrorTrap* trap = nullptr;  // the innermost one set; the GUI thread alone talks to the display

int onXIOError(Display*)
{
    std::fprintf(stderr, "tq7conf: %s\n", translated("the connection to the display was lost"));
    std::_Exit(1);  // Xlib ends the process if this returns; other threads may hold locks that exit() takes
}

}  // namespace

// Named in the trap's class, so that it may note the error there.
int onXError(Display* display, XErrorEvent* error)
{
    if (trap) {
        trap->failed = true;
        return 0;
    }
    char request[64];
    std::snprintf(request, sizeof request, "%d", error->request_code);
    char requestName[128];
    XGetErrorDatabaseText(display, "XRequest", request, request, requestName, sizeof requestName);
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "tq7conf: X error: %s in %s on 0x%lx\n", text, requestName, error->resourceid);
    return 0;
}

void handleXErrors()
{
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
}

XErrorTrap::XErrorTrap(Display* display) : display(display), outer(trap)
{
    XSync(display, False);  // errors of earlier requests are not this trap's
    trap = this;
}

XErrorTrap::~XErrorTrap()
{
    XSync(display, False);
    trap = outer;
}

bool XErrorTrap::caught()
{
    XSync(display, False);
    return failed;
}

}  // namespace platform
