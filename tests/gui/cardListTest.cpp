// The list of cards offered when several are mounted: its rows, its dark look,
// and that OK takes only a card picked.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with its names

#include "app/globalLook.h"
#include "screenPixels.h"
#include "ui/cardList.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<platform::CardDetails> twoCards = {
    {"/media/alice/Q7", "Q7", 31914983424ull, "vfat"},
    {"/media/alice/SD@2", "SD@2", 500000000ull, "exfat"},
};

struct Seen {
    std::function<void(Fl_Window*, Fl_Hold_Browser*, Fl_Button* ok, Fl_Button* cancel)> whileUp;
    bool ran = false;
};

void whenUp(void* data)
{
    Seen* seen = static_cast<Seen*>(data);
    Fl_Window* list = Fl::modal();
    if (!list || !list->shown()) {
        Fl::repeat_timeout(0.05, whenUp, data);
        return;
    }
    seen->ran = true;
    seen->whileUp(list, static_cast<Fl_Hold_Browser*>(list->child(0)), static_cast<Fl_Button*>(list->child(1)),
                  static_cast<Fl_Button*>(list->child(2)));
}

std::string runList(Seen& seen)
{
    Fl::add_timeout(0.05, whenUp, &seen);
    const std::string picked = chooseCard(twoCards, "Choose the card to write to");
    EXPECT_TRUE(seen.ran);
    return picked;
}

}  // namespace

TEST(CardRow, NameSizeAndFileSystem)
{
    EXPECT_EQ(cardRow(twoCards[0]), "Q7\t31.9 GB\tvfat");
    EXPECT_EQ(cardRow(twoCards[1]), "SD@2\t500 MB\texfat");
    EXPECT_EQ(cardRow({"E:\\", "E:\\", 0, ""}), "E:\\\t\t");  // what the system did not say is left out
}

TEST(CardList, ShowsEachCardInTheDarkLookAndOkTakesOnlyACardPicked)
{
    applyGlobalLook();
    Seen seen;
    seen.whileUp = [](Fl_Window* list, Fl_Hold_Browser* rows, Fl_Button* ok, Fl_Button* cancel) {
        EXPECT_STREQ(list->label(), "Choose the card to write to");
        ASSERT_EQ(rows->size(), 2);
        EXPECT_STREQ(rows->text(1), "Q7\t31.9 GB\tvfat");
        EXPECT_STREQ(rows->text(2), "SD@2\t500 MB\texfat");
        EXPECT_EQ(rows->value(), 0);
        EXPECT_FALSE(ok->active());  // nothing picked
        EXPECT_STREQ(cancel->label(), "Cancel");
        ok->do_callback();
        EXPECT_TRUE(list->shown());
        // The dark look: the window's face around the list, the field colour inside it,
        // the label colour on the buttons' text.
        const Pixels pixels = readWindow(list);
        EXPECT_EQ(pixels.at(3, 3), rgbOf(theme::windowColor));
        EXPECT_EQ(pixels.at(rows->x() + rows->w() - 10, rows->y() + rows->h() - 5), rgbOf(theme::fieldColor));
        EXPECT_EQ(ok->labelcolor(), theme::labelColor);
        EXPECT_EQ(rows->textcolor(), theme::fieldTextColor);
        rows->select(2);
        rows->do_callback();
        EXPECT_TRUE(ok->active());
        ok->do_callback();
    };
    EXPECT_EQ(runList(seen), "/media/alice/SD@2");

    Seen cancelled;
    cancelled.whileUp = [](Fl_Window*, Fl_Hold_Browser* rows, Fl_Button*, Fl_Button* cancel) {
        rows->select(1);
        rows->do_callback();
        cancel->do_callback();
    };
    EXPECT_EQ(runList(cancelled), "");

    Seen escaped;  // Escape and the close box, which call the window's callback
    escaped.whileUp = [](Fl_Window* list, Fl_Hold_Browser*, Fl_Button*, Fl_Button*) { list->do_callback(); };
    EXPECT_EQ(runList(escaped), "");
}
