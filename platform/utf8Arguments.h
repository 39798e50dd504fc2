// The program's arguments as UTF-8, as the rest of the program takes all text.
#pragma once

namespace platform {

// Replaces argc and argv by the arguments in UTF-8; the new vector lasts until
// the process ends. Windows gives main its arguments in the ANSI code page,
// which turns every character outside that page into "?": there they are taken
// anew from the wide command line. Elsewhere they are already bytes as typed.
void useUtf8Arguments(int& argc, char**& argv);

}  // namespace platform
