// Whether the language of the messages is one that the catalogs can change.
#pragma once

#include <string>

namespace platform {

// True unless gettext would show the English texts anyway: messagesLocale (the
// name of LC_MESSAGES) is C or POSIX, or every language asked for is English,
// those of language (LANGUAGE, a list separated by ':') where it is set, else
// that of messagesLocale ("en_GB.UTF-8" is English, "de" and "pt_BR" are not).
bool wantsCatalog(const std::string& messagesLocale, const char* language);

}  // namespace platform
