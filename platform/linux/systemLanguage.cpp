// The system default, not the user's: LANG as the system's locale files set
// it (systemd's first, then Debian's), else as the process inherited it.
#include "platform/systemLanguage.h"

#include "platform/linux/posixLocale.h"

#include <cstdlib>

namespace platform {

unsigned short systemDefaultLanguage()
{
    return languageIdForLocaleName(
        defaultLocaleName({"/etc/locale.conf", "/etc/default/locale"}, std::getenv("LANG")));
}

}  // namespace platform
