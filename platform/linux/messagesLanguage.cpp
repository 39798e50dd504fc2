/*
 * Decides from the locale name and the LANGUAGE list whether some language asked for is not
 * English; the C locale is ruled out before the list is looked at.
 */
#include "platform/linux/messagesLanguage.h"

namespace platform {

namespace {

bool isEnglish(const std::string& name)
{
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    return language == "en";
}

}  // namespace

bool wantsCatalog(const std::string& messagesLocale, const char* language)
{
    if (messagesLocale == "C" || messagesLocale == "POSIX" || messagesLocale.compare(0, 2, "C.") == 0)
        return false;  // gettext passes LANGUAGE over in the C locale
    const std::string asked = language && *language ? language : messagesLocale;
    // start may equal the size, as after the ':' that ends "en:"; the empty entry found there is
    // skipped.
    for (std::size_t start = 0; start <= asked.size();) {
        std::size_t end = asked.find(':', start);
        if (end == std::string::npos)
            end = asked.size();
        const std::string one = asked.substr(start, end - start);
        if (!one.empty() && !isEnglish(one))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace platform
