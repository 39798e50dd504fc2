#include "platform/linux/messagesLanguage.h"

#include <gtest/gtest.h>

TEST(WantsCatalog, OnlyWhenALanguageOtherThanEnglishIsAsked)
{
    const struct {
        const char* messagesLocale;
        const char* language;  // LANGUAGE, null where unset
        bool wanted;
    } cases[] = {
        // the C locale: untranslated, whatever LANGUAGE says (as gettext does)
        {"C", nullptr, false},
        {"C", "de", false},
        {"POSIX", "fr", false},
        {"C.UTF-8", "ja", false},
        {"C.utf8", nullptr, false},
        // the locale's own language
        {"de_DE.UTF-8", nullptr, true},
        {"pt_BR.UTF-8", nullptr, true},
        {"sr_RS@latin", nullptr, true},
        {"en_US.UTF-8", nullptr, false},
        {"en_GB.UTF-8@euro", nullptr, false},
        {"en", nullptr, false},
        // LANGUAGE, where set and not empty, before the locale's
        {"en_US.UTF-8", "de", true},
        {"de_DE.UTF-8", "en_GB:en", false},
        {"de_DE.UTF-8", "", true},
        {"en_US.UTF-8", "en:fr", true},  // gettext falls through to the next in the list
        {"en_US.UTF-8", "::en_GB:", false},
        // a language whose code starts like English's is not English
        {"eo.UTF-8", nullptr, true},
        {"en_US.UTF-8", "eng", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::wantsCatalog(c.messagesLocale, c.language), c.wanted)
            << c.messagesLocale << " LANGUAGE=" << (c.language ? c.language : "(unset)");
}
