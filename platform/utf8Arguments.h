// The program's arguments as UTF-8, as the rest of the program takes all text.
#pragma once

#include <string>

namespace platform {

// Replaces argc and argv by the arguments in UTF-8; the new vector lasts until
// the process ends. Windows gives main its arguments in the ANSI code page,
// which turns every character outside that page into "?": there they are taken
// anew from the wide command line. Elsewhere they are already bytes as typed.
// On Windows an argument that ends in a quote ends in a backslash instead: cmd.exe
// users quote a drive root as "E:\", which the system's rules read as an escaped
// quote (E:" arrives), and no Windows name holds a quote.
void useUtf8Arguments(int& argc, char**& argv);

// Whether a folder argument holds a quote that the splitting of the command line
// left in it by mistake: on Windows any quote ("E:\" followed by more arguments
// runs them into this one); never elsewhere, where a name may hold any character.
bool holdsStrayQuote(const char* argument);

// Whether an argument is the system's own way to ask for the help: "/?" on
// Windows, as its own tools take it; none elsewhere, where it names a folder.
bool asksForHelp(const char* argument);

// A folder argument as the file calls take it: on Windows without the "\\?\"
// (or "\\?\UNC\") that marks a path for the wide calls as it stands, which
// Explorer's "Copy as path" and scripts may hand over; elsewhere as it is.
std::string plainFolderArgument(const std::string& argument);

}  // namespace platform
