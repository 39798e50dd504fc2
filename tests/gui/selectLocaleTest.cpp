// Choosing the locale registers its face as toolkit font 16, which FLTK 1.4
// does only with a screen.
#include "app/locale.h"

#include "app/globalLook.h"
#include "tests/languageCases.h"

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
    std::string savedRuntime;
    const char* savedName = nullptr;
    const char* savedFace = nullptr;
    const char* savedFont = nullptr;
};

}  // namespace

TEST_F(SelectLocale, RegistersTheChosenFaceAsFont16)
{
    // Japanese before English: the face must go back to the default, not stick.
    const LanguageCase sequence[] = {
        {0x0411, "ja_JP.utf8", "Meiryo UI"},
        {0x0409, "C.utf8", "Segoe UI"},
        {0x7C04, "zh_TW.utf8", "MS JhengHei UI"},
        {0x0412, "ko_KR.utf8", "Malgun Gothic"},
        {0x0807, "de_DE.utf8", "Segoe UI"},
        {0x0804, "zh_CN.utf8", "MS YaHei UI"},
    };
    for (const LanguageCase& c : sequence) {
        SCOPED_TRACE(hex(c.id));
        selectLocale(c.id);
        applyGlobalLook();
        EXPECT_STREQ(localeName, c.localeName);
        EXPECT_STREQ(Fl::get_font(FL_FREE_FONT), c.face);
        // The toolkit keeps the pointer, so it must be the table's constant.
        EXPECT_EQ(Fl::get_font(FL_FREE_FONT), languageFor(c.id).interfaceFace);
    }
}

TEST_F(SelectLocale, HandsTheNameToTheRuntimeLibrary)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    selectLocale(0x0409);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.utf8");
}

TEST_F(SelectLocale, RefusedNameKeepsTheChoiceAndTheRuntimeLocale)
{
    if (std::setlocale(LC_ALL, "ja_JP.utf8"))
        GTEST_SKIP() << "ja_JP.utf8 is installed here, so it is not refused";
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    selectLocale(0x0411);
    EXPECT_STREQ(localeName, "ja_JP.utf8");
    EXPECT_STREQ(interfaceFace, "Meiryo UI");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST_F(SelectLocale, IsSilentWhateverTheLanguage)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const LanguageCase& c : languageCases)
        selectLocale(c.id);
    selectLocale();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}
