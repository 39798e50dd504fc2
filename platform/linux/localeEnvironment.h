// The locale that the environment asks for, read as the C library reads it.
#pragma once

#include <string>

namespace platform {

// The value of LC_ALL, else of the category's own variable ("LC_CTYPE",
// "LC_MESSAGES"), else of LANG: the first that is set and not empty; null
// when none is.
const char* askedLocale(const char* category);

// name with the UTF-8 codeset, in which the tool reads and draws its texts and
// the C library's own: "de_DE.ISO-8859-1" and "de_DE" give "de_DE.UTF-8",
// "sr_RS@latin" gives "sr_RS.UTF-8@latin". C and POSIX, with or without a
// codeset, null and empty give "C.utf8".
std::string utf8LocaleName(const char* name);

}  // namespace platform
