// A text in a script that the interface face lacks (a card named in Japanese, in
// an English session) is drawn from a face that has its characters, where one
// is installed (the test set installs a CJK face): its glyphs are real ones, not
// the one box that a face draws for every character it lacks.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with its names

#include "screenPixels.h"
#include "tests/gui/fakeClock.h"
#include "tests/scratchDirectory.h"
#include "ui/configApp.h"
#include "ui/coveringFont.h"
#include "ui/formWidgets.h"
#include "windowSteps.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The pixels of one character drawn large in font.
Pixels glyph(Fl_Font font, const char* character)
{
    return drawOffscreen(40, 40, FL_WHITE, [&] {
        fl_font(font, 28);
        fl_color(FL_BLACK);
        fl_draw(character, 4, 32);
    });
}

bool samePixels(const Pixels& a, const Pixels& b)
{
    for (int y = 0; y < a.h(); ++y)
        for (int x = 0; x < a.w(); ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

bool blank(const Pixels& p) { return samePixels(p, drawOffscreen(40, 40, FL_WHITE, [] {})); }

class CoveringFont : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("FC_LANG", "en", 1);  // an English session, whatever the one the test runs in
        setUpAsAtStart();
    }
};

}  // namespace

TEST_F(CoveringFont, JapaneseGetsAFaceWithItsGlyphs)
{
    const Fl_Font font = fontCovering(FL_FREE_FONT, "/media/\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89");  // カード
#if FL_API_VERSION >= 10400
    // pango takes each character from a face that has it: the interface font stays.
    EXPECT_EQ(font, FL_FREE_FONT);
#else
    // Xft draws from the one face: where it has the characters there is nothing to choose.
    ASSERT_TRUE(samePixels(glyph(FL_FREE_FONT, "\xE3\x82\xAB"), glyph(FL_FREE_FONT, "\xE3\x83\x89")))
        << "the interface face draws カ and ド apart: it has them";
    ASSERT_NE(font, FL_FREE_FONT) << "no installed face has カード (the test set installs one)";
#endif
    const Pixels ka = glyph(font, "\xE3\x82\xAB"), doo = glyph(font, "\xE3\x83\x89");
    EXPECT_FALSE(blank(ka)) << "カ draws nothing (the test set installs a face that has it)";
    EXPECT_FALSE(samePixels(ka, doo)) << "カ and ド draw alike: no face for them";
}

TEST_F(CoveringFont, TextsTheFaceHasKeepIt)
{
    const char* const texts[] = {"", "/home/alice/card", "/media/J\xC3\xBCrgen/Karte-\xC3\xA4",
                                 "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0"};  // Latin and Cyrillic
    for (const char* text : texts)
        EXPECT_EQ(fontCovering(FL_FREE_FONT, text), FL_FREE_FONT) << text;
}

TEST_F(CoveringFont, TheFooterShowsAJapaneseFolderInIt)
{
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    FakeClock clock;
    const std::string japanese = scratch.path + "/\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89";
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(japanese)));
    {
        ConfigApp app(clock, japanese);
        const Fl_Box* footer = app.inside().form.boxFooter;
        EXPECT_EQ(footer->labelfont(), fontCovering(FL_FREE_FONT, footer->label()));
#if FL_API_VERSION < 10400
        EXPECT_NE(footer->labelfont(), FL_FREE_FONT);
#endif
        // The footer's font draws the folder's characters as themselves, on either toolkit.
        EXPECT_FALSE(samePixels(glyph(footer->labelfont(), "\xE3\x82\xAB"),
                                glyph(footer->labelfont(), "\xE3\x83\x89")));
    }
    ConfigApp plain(clock, scratch.path);
    EXPECT_EQ(plain.inside().form.boxFooter->labelfont(), FL_FREE_FONT);
}
