// What the command line asks for: the window on a folder, or a text to print.
// Plain code, no toolkit: it runs before the guard and before any screen.
#pragma once

#include <string>

struct CommandLine {
    enum Action {
        openWindow,  // the window on folder
        writeNow,    // the current time into folder's "time.txt", no window
        showText,    // text on standard output, exit code 0 (--help, --version)
        refuse,      // text on standard error, exit code 2 (bad option or folder)
    };
    Action action = openWindow;
    std::string folder;  // openWindow, writeNow: absolute, symbolic links resolved
    bool folderGiven = false;  // folder came from the command line, not the working directory
    std::string text;
};

// Reads the options and at most one FOLDER (the working directory when none
// is given); "--" ends the options. Arguments and the folder are UTF-8. A folder
// that is missing or is no folder is refused here, in one line; a mistake in the
// options in two, the second pointing to --help.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The --help text, in the chosen language.
std::string usageText();
