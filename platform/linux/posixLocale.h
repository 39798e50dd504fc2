// The system's default locale as Linux keeps it, and the Windows language
// identifier of a POSIX locale name.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The identifier Windows gives the language and region of a POSIX locale
// name "language[_TERRITORY][.codeset][@modifier]", e.g. "de_CH.UTF-8" gives
// 0x0807 and "uz_UZ@cyrillic" 0x0843. A known language in a region without
// an identifier of its own gets the language's main one (de_BE gives 0x0407).
// "C", "POSIX", empty, malformed names and other languages give 0x0409.
unsigned short languageIdForLocaleName(const std::string& name);

// The value of LANG in shell-style assignments (comments, quotes, "export",
// other variables), the last assignment winning; empty when none is set.
std::string langAssignment(const std::string& text);

// LANG from the first of the files that sets it; without one, environmentLang
// (null counts as empty). Files that are missing or unreadable are passed over.
std::string defaultLocaleName(const std::vector<std::string>& files, const char* environmentLang);

}  // namespace platform
