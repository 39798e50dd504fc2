// The system default, not the user's: LANG as the system's locale files set it
// (systemd's first, then Debian's), else the locale the environment asks for
// as the C library reads it for the characters; and the face that fontconfig
// has for its language.
#include "platform/systemLanguage.h"

#include "platform/linux/localeEnvironment.h"
#include "platform/linux/systemLocale.h"

#include <string>

namespace platform {

SystemLanguage systemLanguage()
{
    const std::string name = defaultLocaleName({"/etc/locale.conf", "/etc/default/locale"}, askedLocale("LC_CTYPE"));
    return languageOf(name.c_str());
}

}  // namespace platform
