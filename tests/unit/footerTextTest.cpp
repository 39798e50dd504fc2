// The footer's folder: "~" for home, shortened in the middle, and a colour readable on the window.
#include "tests/contrast.h"
#include "ui/theme.h"
#include "ui/footerText.h"

#include <gtest/gtest.h>

namespace {

// One unit per character, as a monospaced font measures.
double characters(const std::string& text)
{
    double n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST(FooterText, HomeShortened)
{
    const struct {
        const char* folder;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/alice", "/home/alice", "~"},
        {"/home/alice/cards/q7", "/home/alice", "~/cards/q7"},
        {"/home/alice/cards", "/home/alice/", "~/cards"},
        {"/home/alicex", "/home/alice", "/home/alicex"},
        {"/media/alice/Q7", "/home/alice", "/media/alice/Q7"},
        {"/etc", "/", "/etc"},
        {"/home/alice", "", "/home/alice"},
        {"C:\\Users\\alice\\Desktop", "C:\\Users\\alice", "~\\Desktop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(homeShortened(c.folder, c.home), c.shown) << c.folder << " in " << c.home;
}

TEST(FooterText, MiddleShortenedToFit)
{
    const struct {
        const char* text;
        double room;
        const char* shown;
    } cases[] = {
        {"/media/alice/Q7", 15, "/media/alice/Q7"},
        {"/media/alice/Q7", 10, "/med\xE2\x80\xA6" "ce/Q7"},
        {"/media/alice/Q7", 9, "/med\xE2\x80\xA6" "e/Q7"},
        {"/m\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9/x", 6, "/m\xE2\x80\xA6\xC3\xA9/x"},  // whole characters only
        {"/media/alice/Q7", 1, "\xE2\x80\xA6"},
        {"/media/alice/Q7", 0, "\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        const std::string shown = middleShortened(c.text, c.room, characters);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.room;
        if (c.room >= 1) {
            EXPECT_LE(characters(shown), c.room) << c.text;
        }
    }
}

TEST(FooterText, ContrastOnTheWindow)
{
    // Known pairs: the extremes, and the old footer colour's 3.25:1.
    EXPECT_NEAR(contrastRatio(0x00000000, 0xffffff00), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(0x33333300, 0x33333300), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0xaa773300, 0x33333300), 3.25, 0.01);
    EXPECT_NEAR(contrastRatio(0x33333300, 0xaa773300), 3.25, 0.01);  // either way round
    EXPECT_NEAR(contrastRatio(0x77777700, 0xffffff00), 4.48, 0.01);
    // WCAG asks 4.5:1 of text; the inputs' text colour falls short, the label colour does not.
    EXPECT_LT(contrastRatio(theme::fieldTextColor, theme::windowColor), 4.5);
    EXPECT_GE(contrastRatio(theme::labelColor, theme::windowColor), 4.5);
}
