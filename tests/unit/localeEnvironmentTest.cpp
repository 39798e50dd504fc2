/*
 * Checks with tables of cases which locale name the environment's variables select and how a name
 * is rewritten to its UTF-8 form. The first test sets four variables before each pair of lookups;
 * the second passes names straight in.
 */
#include "platform/linux/localeEnvironment.h"

#include "tests/localeVariables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps null apart from an empty string, which becomes two quote marks, and makes the comparisons
// below work on characters, not pointers.
std::string shown(const char* text) { return text ? std::string("\"") + text + "\"" : "null"; }

}  // namespace

TEST(AskedLocale, ReadsTheVariablesAsTheCLibraryDoes)
{
    // LC_ALL beats the category's own variable, which beats LANG: the third row gives fr_FR.UTF-8
    // for both categories, the second ja_JP.UTF-8 and ru_RU.UTF-8.
    const struct {
        const char *lcAll, *lcCtype, *lcMessages, *lang;
        const char* ctype;
        const char* messages;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"},
        {nullptr, "ja_JP.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8"},
        {"fr_FR.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8"},
        {"", "", "", "ko_KR.UTF-8", "ko_KR.UTF-8", "ko_KR.UTF-8"},  // empty counts as unset
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"", "", "", "", nullptr, nullptr},
    };
    LocaleVariables variables;
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.lcAll) + " " + shown(c.lcCtype) + " " + shown(c.lcMessages) + " " + shown(c.lang));
        variables.set(c.lcAll, c.lcCtype, c.lcMessages, c.lang);
        EXPECT_EQ(shown(platform::askedLocale("LC_CTYPE")), shown(c.ctype));
        EXPECT_EQ(shown(platform::askedLocale("LC_MESSAGES")), shown(c.messages));
    }
}

TEST(Utf8LocaleName, KeepsLanguageTerritoryAndModifierWithUtf8)
{
    // The codeset goes before the modifier, so sr_RS@latin becomes sr_RS.UTF-8@latin; a name with
    // no language, such as @euro, falls back to C.utf8.
    const struct {
        const char* name;
        const char* utf8;
    } cases[] = {
        {"de_DE.UTF-8", "de_DE.UTF-8"},
        {"de_DE.utf8", "de_DE.UTF-8"},
        {"de_DE.ISO-8859-1", "de_DE.UTF-8"},
        {"ja_JP.eucJP", "ja_JP.UTF-8"},
        {"de_DE", "de_DE.UTF-8"},
        {"de", "de.UTF-8"},
        {"sr_RS@latin", "sr_RS.UTF-8@latin"},
        {"uz_UZ.UTF-8@cyrillic", "uz_UZ.UTF-8@cyrillic"},
        {"C", "C.utf8"},
        {"C.UTF-8", "C.utf8"},
        {"POSIX", "C.utf8"},
        {"", "C.utf8"},
        {nullptr, "C.utf8"},
        {".UTF-8", "C.utf8"},
        {"@euro", "C.utf8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.name));
        // No expected name is null, so this needs no shown().
        EXPECT_EQ(platform::utf8LocaleName(c.name), c.utf8);
    }
}
