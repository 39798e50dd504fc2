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
    if (!platform::openDisplay()) {
        std::fputs("tq7conf: cannot open the display (is DISPLAY set?)\n", stderr);
        platform::releaseInstanceGuard();
        return 1;
    }
    // The locale comes after the display: Xlib's input method, opened with the display,
    // reads the Compose table of the locale then current, and the UTF-8 one costs half
    // a start. The inputs take only digits, so the C locale's small table loses nothing.
    // Still before the global look, so that font 16 is the face the locale chose.
    selectLocale();
    applyGlobalLook();
    Fl::lock();

    ConfigApp* app = new ConfigApp(argc, argv);
    const int result = app->run();
    delete app;

    platform::releaseInstanceGuard();
    return result;
}
