#include "app/window.h"

#include "app/errorLine.h"
#include "app/globalLook.h"
#include "app/locale.h"
#include "platform/display.h"
#include "platform/instanceGuard.h"
#include "platform/textCatalog.h"
#include "platform/texts.h"
#include "platform/toolkitLock.h"
#include "ui/configApp.h"
#include "ui/runningClock.h"

#include <string>

int showWindow(const StartFolder& start)
{
    if (const platform::Result<void> display = platform::openDisplay(); !display) {
        sayError(display.reason().empty()
                ? std::string(tr("cannot open the display: neither WAYLAND_DISPLAY nor DISPLAY is set"))
                : std::string(tr("cannot open the display")) + ": " + display.reason());
        return 1;
    }
    // The locale comes after the display: the input method, opened with the display,
    // reads the Compose table of the locale then current, and the UTF-8 one costs a
    // third of a start. The inputs take only digits, so the C locale's small table
    // loses nothing. Still before the global look, so that font 16 is the face the
    // locale chose.
    selectLocale();
    platform::keepTextLanguage();
    applyGlobalLook();
    if (const platform::Result<void> lock = platform::takeToolkitLock(); !lock) {
        sayError(std::string(tr("cannot set up the toolkit's lock")) + ": " + lock.reason());
        return 1;
    }

    RunningClock clock;
    ConfigApp* app = new ConfigApp(clock, start.folder, start.cards);
    app->watchCards(start.followCards(), start.choices());
    const int result = app->run();
    delete app;
    return result;
}
