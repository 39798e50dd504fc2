#include "platform/linux/localeEnvironment.h"

#include "platform/linux/languageFace.h"
#include "tests/localeVariables.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string shown(const char* text) { return text ? std::string("\"") + text + "\"" : "null"; }

// Whether fontconfig lists a face of family for language.
bool fontconfigSaysCovers(const std::string& family, const char* language)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool covers = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcLangSetDestroy(languages);
    FcPatternDestroy(pattern);
    return covers;
}

}  // namespace

TEST(AskedLocale, ReadsTheVariablesAsTheCLibraryDoes)
{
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
        EXPECT_EQ(platform::utf8LocaleName(c.name), c.utf8);
    }
}

TEST(LanguageFace, ForAScriptBeyondLatinGreekAndCyrillic)
{
    // The test set installs a face for Chinese, Japanese and Korean.
    const struct {
        const char* localeName;
        const char* language;  // fontconfig's
    } cases[] = {
        {"ja_JP.UTF-8", "ja"},
        {"ja_JP", "ja"},
        {"ko_KR.UTF-8", "ko"},
        {"zh_CN.UTF-8", "zh-cn"},
        {"zh_TW.UTF-8", "zh-tw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localeName);
        const std::string face = platform::languageFace(c.localeName);
        ASSERT_FALSE(face.empty());
        EXPECT_TRUE(fontconfigSaysCovers(face, c.language)) << face;
    }
}

TEST(LanguageFace, NoneWhereEveryFaceHasTheLetters)
{
    // Latin, Greek and Cyrillic; C and POSIX; a language fontconfig does not know.
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8", "el_GR.UTF-8", "ru_RU.UTF-8", "uz_UZ@cyrillic", "C",
                             "C.UTF-8", "POSIX", "", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(shown(name));
        EXPECT_EQ(platform::languageFace(name), "");
    }
    EXPECT_EQ(platform::languageFace(nullptr), "");
}
