#include "platform/linux/languageFace.h"

#include "tests/fontconfigCovers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// fontconfig keeps the configuration that a match loads until FcFini; the
// program keeps it to its end, the leak check wants it gone.
class LanguageFace : public ::testing::Test {
protected:
    static void TearDownTestSuite() { FcFini(); }
};

}  // namespace

TEST_F(LanguageFace, ForAScriptBeyondLatinGreekAndCyrillic)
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
        EXPECT_TRUE(fontconfigCovers(face, c.language)) << face;
    }
}

TEST_F(LanguageFace, NoneWhereEveryFaceHasTheLetters)
{
    // Latin, Greek and Cyrillic; C and POSIX; a language fontconfig does not know.
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8", "el_GR.UTF-8", "ru_RU.UTF-8", "uz_UZ@cyrillic", "C",
                             "C.UTF-8", "POSIX", "", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::languageFace(name), "");
    }
    EXPECT_EQ(platform::languageFace(nullptr), "");
}
