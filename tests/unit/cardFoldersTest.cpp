// Which card a folder lies on, the cards that came, and where to offer several.
#include "ui/cardFolders.h"
#include "platform/removableCards.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// A card holds a folder when the names are equal or the folder goes on after a separator, so Q7B
// is not on Q7. Of two nested cards the longer name wins, although the outer one is listed first.
// No match gives an empty string.
TEST(CardFolders, CardHoldingComparesWholeNames)
{
    const std::vector<std::string> cards = {"/media/alice/Q7", "/media/alice/Q7/inner", "E:\\"};
    const struct {
        const char* folder;
        const char* card;
    } cases[] = {
        {"/media/alice/Q7", "/media/alice/Q7"},
        {"/media/alice/Q7/DCIM", "/media/alice/Q7"},
        {"/media/alice/Q7/inner/x", "/media/alice/Q7/inner"},  // the nearer card
        {"/media/alice/Q7B", ""},
        {"/media/alice", ""},
        {"E:\\", "E:\\"},
        {"E:\\DCIM", "E:\\"},
        {"F:\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cardHolding(c.folder, cards), c.card) << c.folder;
}

// The order is that of the second list; a card that has gone, /a here, is not reported.
TEST(CardFolders, NewCardsKeepTheirOrder)
{
    EXPECT_EQ(newCards({"/a", "/b"}, {"/c", "/b", "/d"}), (std::vector<std::string>{"/c", "/d"}));
    EXPECT_TRUE(newCards({"/a", "/b"}, {"/b"}).empty());
}

// Whole path parts are compared, so A and AB share only their parent. Unrelated Unix paths still
// share "/", while two drives share nothing and give the same empty string as an empty list.
TEST(CardFolders, CommonFolder)
{
    const struct {
        std::vector<std::string> folders;
        const char* common;
    } cases[] = {
        {{"/media/alice/A", "/media/alice/B"}, "/media/alice"},
        {{"/media/alice/A", "/media/alice/AB"}, "/media/alice"},
        {{"/media/alice/A", "/run/media/alice/B"}, "/"},
        {{"/media/alice/A"}, "/media/alice/A"},
        {{"E:\\", "F:\\"}, ""},
        {{"E:\\A", "E:\\B"}, "E:\\"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commonFolder(c.folders), c.common) << c.folders.size() << " " << c.common;
}

// Drives share no folder: the chooser opens on the first, among the others.
TEST(CardFolders, ChooserStartForCards)
{
    const struct {
        std::vector<std::string> cards;
        const char* start;
    } cases[] = {
        {{"/media/alice/A", "/media/alice/B"}, "/media/alice"},
        {{"E:\\", "F:\\"}, "E:\\"},
        {{"E:\\", "F:\\", "G:\\"}, "E:\\"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooserStartForCards(c.cards), c.start) << c.cards.size() << " " << c.start;
}

// A list of the cards shows each by its folder, the name the desktop mounted it
// by, and its size.
TEST(CardDetails, FolderLabelAndSize)
{
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string card = scratch.path + "/Q7 CARD";
    ASSERT_EQ(mkdir(card.c_str(), 0700), 0);
    const platform::CardDetails described = platform::cardDetails(card + "/");
    EXPECT_EQ(described.folder, card + "/");
    EXPECT_EQ(described.label, "Q7 CARD");
    EXPECT_GT(described.size, 0u);
    EXPECT_EQ(platform::cardDetails("/").label, "");
    EXPECT_EQ(platform::cardDetails(scratch.path + "/gone").size, 0u);  // unmounted meanwhile: no size
}
