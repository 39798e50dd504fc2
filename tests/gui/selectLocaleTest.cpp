// The locale that the environment asks for, its face registered as toolkit font
// 16 (which FLTK 1.4 does only with a screen).
#include "app/locale.h"

#include "app/globalLook.h"
#include "tests/fontconfigCovers.h"
#include "tests/localeVariables.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// selectLocale changes process-wide state; put it back for the other tests.
class SelectLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRuntime = std::setlocale(LC_ALL, nullptr);
        savedName = localeName;
        savedFace = interfaceFace;
        // Font 16 exists only once a face is registered there: FLTK 1.4's table
        // holds just the built-in faces until then, and reading slot 16 reads
        // past its end. So register the face start-up would, then save it.
        Fl::set_font(FL_FREE_FONT, interfaceFace);
        savedFont = Fl::get_font(FL_FREE_FONT);
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, savedRuntime.c_str());
        localeName = savedName;
        interfaceFace = savedFace;
        Fl::set_font(FL_FREE_FONT, savedFont);
    }
    LocaleVariables variables;
    std::string savedRuntime;
    const char* savedName = nullptr;
    const char* savedFace = nullptr;
    const char* savedFont = nullptr;
};

}  // namespace

TEST_F(SelectLocale, JapaneseGetsAFaceWithItsLettersAsFont16)
{
    // The test set installs a face for Japanese and generates the locale.
    variables.set(nullptr, nullptr, "de_DE.UTF-8", "ja_JP.UTF-8");
    selectLocale(environmentLanguage());
    applyGlobalLook();
    EXPECT_STREQ(localeName, "ja_JP.UTF-8");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "ja_JP.UTF-8");
    EXPECT_TRUE(fontconfigCovers(interfaceFace, "ja")) << interfaceFace;
    EXPECT_EQ(Fl::get_font(FL_FREE_FONT), interfaceFace);  // the toolkit keeps the pointer

    // Then English: the face goes back to the default rather than sticking, and the
    // Japanese one, which the toolkit may still hold, stays valid.
    const std::string japaneseFace = interfaceFace;
    const char* japanesePointer = interfaceFace;
    variables.set(nullptr, nullptr, nullptr, "en_US.UTF-8");
    selectLocale(environmentLanguage());
    applyGlobalLook();
    EXPECT_STREQ(interfaceFace, "Segoe UI");
    EXPECT_STREQ(Fl::get_font(FL_FREE_FONT), "Segoe UI");
    EXPECT_EQ(japanesePointer, japaneseFace);
}

TEST_F(SelectLocale, FollowsTheCharactersCategory)
{
    const struct {
        const char *lcAll, *lcCtype, *lang;
        const char* localeName;
        bool japanese;
    } cases[] = {
        {nullptr, nullptr, nullptr, "C.utf8", false},
        {nullptr, nullptr, "C", "C.utf8", false},
        {nullptr, nullptr, "POSIX", "C.utf8", false},
        {nullptr, nullptr, "C.UTF-8", "C.utf8", false},
        {"C", nullptr, "ja_JP.UTF-8", "C.utf8", false},
        {nullptr, "ja_JP.UTF-8", "C.UTF-8", "ja_JP.UTF-8", true},
        {"ja_JP.eucJP", "de_DE.UTF-8", "C", "ja_JP.UTF-8", true},
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8", false},
        {nullptr, nullptr, "ru_RU", "ru_RU.UTF-8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcCtype ? c.lcCtype : "-") + " " +
                     (c.lang ? c.lang : "-"));
        variables.set(c.lcAll, c.lcCtype, nullptr, c.lang);
        selectLocale(environmentLanguage());
        EXPECT_STREQ(localeName, c.localeName);
        EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), c.localeName);  // the test set has each of them
        if (c.japanese)
            EXPECT_TRUE(fontconfigCovers(interfaceFace, "ja")) << interfaceFace;
        else
            EXPECT_STREQ(interfaceFace, "Segoe UI");
    }
}

TEST_F(SelectLocale, RefusedNameKeepsTheChoiceAndTheRuntimeLocale)
{
    ASSERT_EQ(std::setlocale(LC_ALL, "xx_YY.UTF-8"), nullptr) << "xx_YY is installed here";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    variables.set(nullptr, nullptr, nullptr, "xx_YY.UTF-8");
    selectLocale(environmentLanguage());
    EXPECT_STREQ(localeName, "xx_YY.UTF-8");
    EXPECT_STREQ(interfaceFace, "Segoe UI");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "de_DE.UTF-8");
}

TEST_F(SelectLocale, IsSilentWhateverTheLanguage)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const char* lang : {"ja_JP.UTF-8", "xx_YY.UTF-8", "C", "de_DE.ISO-8859-1", "\xFF\xFE", "ko_KR"}) {
        variables.set(nullptr, nullptr, nullptr, lang);
        selectLocale(environmentLanguage());
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}
