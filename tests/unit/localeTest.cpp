/*
 * Checks the language table lookup row by row against the shared cases, and the two globals as
 * they stand before a language is chosen.
 */
#include "app/locale.h"

#include "tests/languageCases.h"

#include <gtest/gtest.h>

TEST(LanguageFor, GivesTheRowOfEachIdentifier)
{
    for (const LanguageCase& c : languageCases) {
        SCOPED_TRACE(hex(c.id));
        const LanguageRow& row = languageFor(c.id);
        EXPECT_STREQ(row.localeName, c.localeName);
        EXPECT_STREQ(row.interfaceFace, c.face);
    }
}

TEST(Locale, DefaultsBeforeAnySelection)
{
    EXPECT_STREQ(localeName, "C.utf8");
    EXPECT_STREQ(interfaceFace, "Segoe UI");
}
