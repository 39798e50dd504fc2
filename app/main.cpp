// Process entry: the command line, one instance per user, the global look, then
// the window until it closes.
#include "app/commandLine.h"
#include "app/consoleCommand.h"
#include "app/globalLook.h"
#include "app/locale.h"
#include "app/singleInstance.h"
#include "app/startFolder.h"
#include "platform/display.h"
#include "platform/homeFolder.h"
#include "platform/instanceGuard.h"
#include "platform/standardText.h"
#include "platform/textCatalog.h"
#include "platform/texts.h"
#include "platform/toolkitLock.h"
#include "platform/utf8Arguments.h"
#include "ui/configApp.h"
#include "ui/runningClock.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    platform::chooseTextLanguage();
    platform::useUtf8Arguments(argc, argv);
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action != CommandLine::openWindow)
        return runConsoleCommand(command);
    const StartFolder start = startFolder(command);
    const int handedOver = keepToOneInstance(handOverFolder(start, platform::homeFolder()));
    if (handedOver >= 0)
        return handedOver;
    if (const platform::Result<void> display = platform::openDisplay(); !display) {
        const std::string why = display.reason().empty()
                                    ? std::string(tr("cannot open the display: neither WAYLAND_DISPLAY nor DISPLAY is set"))
                                    : std::string(tr("cannot open the display")) + ": " + display.reason();
        platform::writeStandard(platform::StandardStream::error, "tq7conf: " + why + "\n");
        platform::releaseInstanceGuard();
        return 1;
    }
    // The locale comes after the display: Xlib's input method, opened with the display,
    // reads the Compose table of the locale then current, and the UTF-8 one costs half
    // a start. The inputs take only digits, so the C locale's small table loses nothing.
    // Still before the global look, so that font 16 is the face the locale chose.
    selectLocale();
    platform::keepTextLanguage();
    applyGlobalLook();
    const platform::Result<void> lock = platform::takeToolkitLock();
    if (!lock) {
        platform::writeStandard(platform::StandardStream::error, std::string("tq7conf: ") +
                                                                     tr("cannot set up the toolkit's lock") + ": " +
                                                                     lock.reason() + "\n");
        platform::releaseInstanceGuard();
        return 1;
    }

    RunningClock clock;
    ConfigApp* app = new ConfigApp(clock, start.folder, start.cards);
    app->watchCards(start.followCards(), start.choices());
    const int result = app->run();
    delete app;

    platform::releaseInstanceGuard();
    return result;
}
