// The system's default locale as Linux keeps it: LANG in the system's locale
// files, systemd's and then Debian's.
#pragma once

#include "platform/systemLanguage.h"

#include <string>
#include <vector>

namespace platform {

// The value of LANG in shell-style assignments (comments, quotes, "export",
// other variables), the last assignment winning; empty when none is set.
std::string langAssignment(const std::string& text);

// LANG from the first of the files that sets it; without one, asked (null
// counts as empty). Files that are missing or unreadable are passed over.
std::string defaultLocaleName(const std::vector<std::string>& files, const char* asked);

// The runtime locale name (with the UTF-8 codeset) and the interface face for
// locale: fontconfig's face for its language where that has letters beyond
// Latin, Greek and Cyrillic, else "Segoe UI". Every text lives until the
// process ends.
SystemLanguage languageOf(const char* locale);

}  // namespace platform
