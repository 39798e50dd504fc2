// strerror_l with the messages' language of the moment and a UTF-8 character
// set: glibc translates the text with the locale's LC_MESSAGES and converts it
// to its LC_CTYPE.
#include "platform/systemWords.h"

#include <clocale>
#include <cstring>
#include <locale.h>

namespace platform {

std::string systemWords(int error)
{
    locale_t base = duplocale(LC_GLOBAL_LOCALE);
    locale_t utf8 = base ? newlocale(LC_CTYPE_MASK, "C.UTF-8", base) : nullptr;
    if (!utf8) {
        if (base)
            freelocale(base);
        return std::strerror(error);
    }
    const std::string words = strerror_l(error, utf8);
    freelocale(utf8);  // base is part of it now
    return words;
}

std::string systemWords(const std::error_code& error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemWords(error.value());
    return error.message();
}

}  // namespace platform
