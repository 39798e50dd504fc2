// The Windows side's language table, plain code compiled here too.
#include "platform/win32/languageTable.h"

#include "app/locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Language identifiers and the locale name and interface face each one gets.
struct LanguageCase {
    unsigned short id;
    const char* localeName;
    const char* face;
};

const LanguageCase languageCases[] = {
    // English, and languages the table does not know
    {0x0409, "C.utf8", "Segoe UI"},
    {0x0809, "C.utf8", "Segoe UI"},
    {0x0415, "C.utf8", "Segoe UI"},
    {0x0000, "C.utf8", "Segoe UI"},
    {0xFFFF, "C.utf8", "Segoe UI"},
    // only the low 8 bits count: regions and bits above the primary language
    {0x0407, "de_DE.utf8", "Segoe UI"},
    {0x0807, "de_DE.utf8", "Segoe UI"},
    {0x0307, "de_DE.utf8", "Segoe UI"},
    {0xFF07, "de_DE.utf8", "Segoe UI"},
    {0x0411, "ja_JP.utf8", "Meiryo UI"},
    {0x0412, "ko_KR.utf8", "Malgun Gothic"},
    // Chinese: every identifier but 0x7C04 is the simplified row
    {0x0804, "zh_CN.utf8", "MS YaHei UI"},
    {0x0404, "zh_CN.utf8", "MS YaHei UI"},
    {0x0C04, "zh_CN.utf8", "MS YaHei UI"},
    {0x0004, "zh_CN.utf8", "MS YaHei UI"},
    {0x7C04, "zh_TW.utf8", "MS JhengHei UI"},
    {0x7C05, "cs_CZ.utf8", "Segoe UI"},
    {0x0443, "uz_UZ.utf8", "Segoe UI"},
    {0x0843, "uz_UZ.utf8", "Segoe UI"},
    {0x0243, "uz_UZ.utf8", "Segoe UI"},
    // the rest of the table
    {0x0405, "cs_CZ.utf8", "Segoe UI"},
    {0x0406, "da_DK.utf8", "Segoe UI"},
    {0x0408, "el_GR.utf8", "Segoe UI"},
    {0x0C0A, "es_ES.utf8", "Segoe UI"},
    {0x080A, "es_ES.utf8", "Segoe UI"},
    {0x040C, "fr_FR.utf8", "Segoe UI"},
    {0x0C0C, "fr_FR.utf8", "Segoe UI"},
    {0x0410, "it_IT.utf8", "Segoe UI"},
    {0x0413, "nl_NL.utf8", "Segoe UI"},
    {0x0813, "nl_NL.utf8", "Segoe UI"},
    {0x0419, "ru_RU.utf8", "Segoe UI"},
    {0x0425, "et_EE.utf8", "Segoe UI"},
};

std::string hex(unsigned short id)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}

}  // namespace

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
