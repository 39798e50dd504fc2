// Process entry: the command line, one instance per user, then the window until
// it closes.
#include "app/commandLine.h"
#include "app/consoleCommand.h"
#include "app/singleInstance.h"
#include "app/startFolder.h"
#include "app/windowPart.h"
#include "platform/homeFolder.h"
#include "platform/instanceGuard.h"
#include "platform/textCatalog.h"
#include "platform/utf8Arguments.h"

int main(int argc, char** argv)
{
    // Comes before parsing, which already builds translated texts.
    platform::chooseTextLanguage();
    platform::useUtf8Arguments(argc, argv);
    const CommandLine command = parseCommandLine(argc, argv);
    // Returns before the guard is asked for, so --now and --help work while another instance runs.
    if (command.action != CommandLine::openWindow)
        return runConsoleCommand(command);
    const StartFolder start = startFolder(command);
    const int handedOver = keepToOneInstance(handOverFolder(start, platform::homeFolder()));
    if (handedOver >= 0)
        return handedOver;
    const int result = runWindowPart(start);
    // Reached whether the window was closed or could not be shown, so the guard is released in
    // both cases.
    platform::releaseInstanceGuard();
    return result;
}
