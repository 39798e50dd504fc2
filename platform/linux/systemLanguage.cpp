// The locale the environment asks for, as the C library reads it for the
// characters (LC_CTYPE), and the face that fontconfig has for its language:
// fontconfig takes its default language from the same variables.
#include "platform/systemLanguage.h"

#include "platform/linux/languageFace.h"
#include "platform/linux/localeEnvironment.h"

#include <set>
#include <string>

namespace platform {

namespace {

// Every text handed out stays where it is until the process ends.
const char* kept(const std::string& text)
{
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

}  // namespace

SystemLanguage systemLanguage()
{
    const char* asked = askedLocale("LC_CTYPE");
    const std::string face = languageFace(asked);
    // A leading space asks the toolkit for the regular style: it reads a first
    // "B", "I" or "P" as bold, italic or both ("IPAGothic").
    return {kept(utf8LocaleName(asked)), face.empty() ? "Segoe UI" : kept(" " + face)};
}

}  // namespace platform
