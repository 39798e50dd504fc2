/*
 * Turns the program's arguments into one CommandLine value that says what to do next.
 * parseCommandLine reads the arguments from left to right; help, version and mistakes leave its
 * loop at once with a finished text, while a folder is only noted until the loop ends. windowOn
 * then checks that folder against the file system and yields either its resolved path or a
 * refusal. Nothing is printed here: the text travels in the result for the caller to show.
 */
#include "app/commandLine.h"

#include "platform/removableCards.h"
#include "platform/systemWords.h"
#include "platform/texts.h"
#include "platform/utf8Arguments.h"
#include "res/tq7conf.h"

#include <cstring>
#include <filesystem>
#include <system_error>

// The help in the chosen language: its lines about the card differ by system.
std::string usageText()
{
    return std::string(tr("Usage: tq7conf [FOLDER]\n"
                          "       tq7conf --now [FOLDER]\n"
                          "       tq7conf --help | --version\n"
                          "Edits \"time.txt\", the settings file of the Tessaran Q7 recorder, in FOLDER.\n")) +
           tr(platform::cardStartHelp) +
           tr("A window that already runs takes the folder over and comes to the front.\n"
              "  --now      write the current local time into FOLDER's time.txt without\n"
              "             a window, keeping the options of a valid line; print the line\n"
              "  --help     show this help and exit\n"
              "  --version  show the version and exit\n");
}

namespace {

// In the form of the GNU tools: name and version, copyright, licence.
std::string versionText()
{
    return std::string("tq7conf " TQ7_VERSION_TEXT "\n" TQ7_COPYRIGHT "\n") +
           tr("License MIT: <https://opensource.org/licenses/MIT>\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// folder stays empty in a refusal, and text must bring its own final newline.
CommandLine refused(const std::string& text)
{
    CommandLine command;
    command.action = CommandLine::refuse;
    command.text = text;
    return command;
}

// A mistake in the options: the reason, and where to read how they go.
CommandLine misused(const std::string& reason)
{
    return refused("tq7conf: " + reason + "\n" + tr("Try 'tq7conf --help' for more information.") + "\n");
}

CommandLine shown(const std::string& text)
{
    CommandLine command;
    command.action = CommandLine::showText;
    command.text = text;
    return command;
}

// The folder as an absolute path with symbolic links resolved, once, so that a
// later change of the working directory or of a link does not move the file.
// UTF-8 in and out: a plain string would take the ANSI code page on Windows.
CommandLine windowOn(const std::string& given)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // An empty given means that no folder was named, because parseCommandLine refuses an empty
    // argument before it gets here.
    const fs::path start = given.empty() ? fs::current_path(error) : fs::u8path(platform::plainFolderArgument(given));
    // The error of current_path is tested first: canonical would overwrite it, and the reason
    // would be lost. canonical also fails for a path that does not exist, so a missing folder is
    // refused below with the system's words.
    const fs::path folder = error ? fs::path() : fs::canonical(start, error);
    const auto refusedFolder = [](const std::string& why) { return refused("tq7conf: " + why + "\n"); };
    if (error && given.empty())
        return refusedFolder(filled(tr("cannot use the working directory as the folder: %s"), {platform::systemWords(error)}));
    if (error)
        return refusedFolder(filled(tr("cannot use \"%s\" as the folder: %s"), {given, platform::systemWords(error)}));
    // A plain file passes canonical, so the kind is checked separately; a query that fails gives
    // false and is refused the same way.
    if (!fs::is_directory(folder, error))
        return refusedFolder(given.empty() ? std::string(tr("the working directory is not a folder"))
                                           : filled(tr("\"%s\" is not a folder"), {given}));
    // action keeps its default, openWindow, which parseCommandLine may still turn into writeNow.
    CommandLine command;
    command.folder = folder.u8string();
    return command;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    std::string folder;
    // Counted, because an empty argument is also a folder given, and the string alone could not
    // tell it from none.
    int folders = 0;
    bool options = true;
    bool now = false;
    // The first argument that returns decides and the rest stay unread: "--help a b" shows the
    // help, although two folders alone would be refused.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (options && std::strcmp(argument, "--") == 0) {
            // From here on a name such as "-card" is a folder, and so is a second "--".
            options = false;
        } else if (options && (std::strcmp(argument, "--help") == 0 || platform::asksForHelp(argument))) {
            return shown(usageText());
        } else if (options && std::strcmp(argument, "--now") == 0) {
            now = true;
        } else if (options && std::strcmp(argument, "--version") == 0) {
            return shown(versionText());
        } else if (options && argument[0] == '-' && argument[1] != '\0') {
            // A lone "-" does not come here: it counts as a folder name.
            return misused(filled(tr("unknown option %s"), {argument}));
        } else if (platform::holdsStrayQuote(argument)) {
            return misused(filled(tr("stray quote in %s: a quoted folder that ends in a backslash needs two "
                                     "(\"E:\\\\\")"),
                                  {argument}));
        } else {
            folder = argument;
            ++folders;
        }
    }
    if (folders > 1)
        return misused(tr("only one folder can be given"));
    // Without this test windowOn would take the empty name for the working directory.
    if (folders == 1 && folder.empty())
        return refused(std::string("tq7conf: ") + tr("the folder name is empty") + "\n");
    CommandLine command = windowOn(folder);
    command.folderGiven = folders == 1;
    // A refusal from windowOn has to stand, so only an accepted folder becomes writeNow.
    if (now && command.action == CommandLine::openWindow)
        command.action = CommandLine::writeNow;
    return command;
}
