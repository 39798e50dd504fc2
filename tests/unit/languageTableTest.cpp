// The Windows side's language table, plain code compiled here too.
#include "platform/win32/languageTable.h"

#include "app/locale.h"
#include "tests/languageCases.h"

#include <gtest/gtest.h>

TEST(LanguageFor, GivesTheRowOfEachIdentifier)
{
    for (const LanguageCase& c : languageCases) {
        SCOPED_TRACE(hex(c.id));
        const platform::SystemLanguage& row = platform::languageFor(c.id);
        EXPECT_STREQ(row.localeName, c.localeName);
        EXPECT_STREQ(row.interfaceFace, c.face);
    }
}

TEST(Locale, DefaultsBeforeAnySelection)
{
    EXPECT_STREQ(localeName, "C.utf8");
    EXPECT_STREQ(interfaceFace, "Segoe UI");
}
