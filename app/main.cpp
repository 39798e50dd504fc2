// Process entry: one instance per user, the global look, then the window until it closes.
#include "app/globalLook.h"
#include "app/locale.h"
#include "platform/display.h"
#include "platform/instanceGuard.h"
#include "ui/configApp.h"

#include <FL/Fl.H>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!platform::acquireInstanceGuard(instanceName)) {
        // Another instance runs: bring its window up and leave without touching the toolkit.
        platform::raiseRunningInstance(instanceName);
        return 0;
    }
    selectLocale();
    if (!platform::openDisplay()) {
        std::fputs("tq7conf: cannot open the display (is DISPLAY set?)\n", stderr);
        platform::releaseInstanceGuard();
        return 1;
    }
    applyGlobalLook();
    Fl::lock();

    ConfigApp* app = new ConfigApp(argc, argv);
    const int result = app->run();
    delete app;

    platform::releaseInstanceGuard();
    return result;
}
