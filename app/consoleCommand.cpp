/*
 * Prints the text of a command that opens no window, or has writeNow() do its work, and turns the
 * outcome into the process's exit code.
 */
#include "app/consoleCommand.h"

#include "app/standardOutput.h"
#include "app/writeNow.h"
#include "platform/parentConsole.h"
#include "platform/standardText.h"

int runConsoleCommand(const CommandLine& command)
{
    platform::attachParentConsole();  // where the command was typed
    if (command.action == CommandLine::writeNow)
        return closeStandardOutput(writeNow(command.folder));
    if (command.action == CommandLine::showText) {
        platform::writeStandard(platform::StandardStream::output, command.text);
        return closeStandardOutput(0);
    }
    // Only refuse is left here; nothing went to standard output, so it is not checked.
    platform::writeStandard(platform::StandardStream::error, command.text);
    return 2;
}
