/*
 * Picks the first locale variable with a value and rewrites a locale name to UTF-8, setting the
 * modifier aside before the codeset is cut.
 */
#include "platform/linux/localeEnvironment.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

const char* askedLocale(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return nullptr;
}

std::string utf8LocaleName(const char* name)
{
    std::string language = name ? name : "";
    std::string modifier;
    if (const std::size_t at = language.find('@'); at != std::string::npos) {
        modifier = language.substr(at);
        language.erase(at);
    }
    // Without a dot find gives npos; min makes that the size, where erase removes nothing instead
    // of throwing.
    language.erase(std::min(language.find('.'), language.size()));
    if (language.empty() || language == "C" || language == "POSIX")
        return "C.utf8";
    return language + ".UTF-8" + modifier;
}

}  // namespace platform
