#include "platform/utf8Arguments.h"

namespace platform {

// File names and arguments are bytes here, UTF-8 in a UTF-8 locale: nothing to convert.
void useUtf8Arguments(int&, char**&) {}

// The shell took its quotes away; one that is left is part of the name.
bool holdsStrayQuote(const char*) { return false; }

bool asksForHelp(const char*) { return false; }

std::string plainFolderArgument(const std::string& argument) { return argument; }

}  // namespace platform
