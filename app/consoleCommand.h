// A command line that opens no window: --now, --help, --version, or one that is
// refused. Its text goes to whoever started the program; the exit code says what
// happened, whether or not there is anywhere to show the text.
#pragma once

#include "app/commandLine.h"

// 0 after a successful --now, --help or --version; 1 when --now could not write
// or standard output failed; 2 for a refused command line.
int runConsoleCommand(const CommandLine& command);
