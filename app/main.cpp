// Process entry: the command line, one instance per user, the global look, then
// the window until it closes.
#include "app/commandLine.h"
#include "app/globalLook.h"
#include "app/locale.h"
#include "app/startFolder.h"
#include "app/writeNow.h"
#include "platform/display.h"
#include "platform/instanceGuard.h"
#include "ui/configApp.h"

#include <FL/Fl.H>

#include <cstdio>
#include <string>

namespace {

// A second start: the running instance takes the folder and comes up. No
// toolkit, no screen. -1 when this start has become the first instance.
int handOver(const std::string& folder)
{
    switch (platform::handOverToRunningInstance(instanceName, folder)) {
    case platform::HandOver::taken:
        return 0;
    case platform::HandOver::becameFirst:
        return -1;
    case platform::HandOver::refused:
        std::fprintf(stderr, "tq7conf: the running instance did not take the folder %s\n", folder.c_str());
        return 1;
    case platform::HandOver::noAnswer:
        break;
    }
    std::fputs("tq7conf: another instance holds the guard but did not answer within 5 seconds\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action == CommandLine::writeNow)
        return writeNow(command.folder);
    if (command.action != CommandLine::openWindow) {
        const bool shown = command.action == CommandLine::showText;
        std::fputs(command.text.c_str(), shown ? stdout : stderr);
        return shown ? 0 : 2;
    }
    const StartFolder start = startFolder(command);
    if (!platform::acquireInstanceGuard(instanceName)) {
        const int handedOver = handOver(start.folder);
        if (handedOver >= 0)
            return handedOver;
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

    ConfigApp* app = new ConfigApp(argc, argv, start.folder);
    app->watchCards(start.followCards, start.choices);
    const int result = app->run();
    delete app;

    platform::releaseInstanceGuard();
    return result;
}
