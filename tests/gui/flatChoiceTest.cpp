// The flat choice control as the configuration window shows it, read back from the screen.
#include <gtest/gtest.h>

#include "look/Fl_Flat_Choice.H"
#include "look/fl_flat.H"
#include "screenPixels.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const Fl_Color windowColour = theme::windowColor;
const Fl_Color labelColour = theme::labelColor;
const Fl_Color textColour = theme::fieldTextColor;

// A 500 x 120 window holding one choice styled as the configuration window styles
// its "Resolution:" control.
template <class Choice>
struct ChoiceWindow {
    std::unique_ptr<Fl_Double_Window> window;
    Choice* choice;

    explicit ChoiceWindow(int h = 20, int left = 10) {
        Fl::set_font(FL_FREE_FONT, FL_HELVETICA);  // start-up registers the interface face here
        window.reset(new Fl_Double_Window(left, 10, 500, 120));
        window->color(windowColour);
        window->labelfont(FL_FREE_FONT);
        window->labelsize(12);
        window->labelcolor(labelColour);
        window->begin();
        choice = new Choice(105, 80, 100, h, "Resolution:");
        choice->box(FL_NO_BOX);
        choice->color(window->color());
        choice->labelsize(window->labelsize());
        choice->labelcolor(window->labelcolor());
        choice->textfont(window->labelfont());
        choice->textsize(window->labelsize());
        choice->textcolor(textColour);
        choice->when(FL_WHEN_CHANGED);
        choice->add("1080p");
        choice->add("720p");
        choice->value(0);
        choice->clear_visible_focus();
        window->end();
        window->show();
    }
    ~ChoiceWindow() { window->hide(); }
};

const Rgb fill = grey(51);
const Rgb outline = grey(34);  // fl_darker of the control's colour

// The control at (105, 80, 100, h): the arrow's top edge runs from x 189 to 195 on
// row ay, narrowing by one pixel a side per row down to its point at x 192.
bool inArrow(int x, int y, int ay) {
    int k = y - ay;
    return k >= 0 && k <= 3 && x >= 189 + k && x <= 195 - k;
}

void expectFrameAndArrow(const Pixels& p, int h, Rgb arrow) {
    const int bottom = 80 + h - 1;
    const int ay = 80 + h / 2;
    for (int x = 105; x <= 204; ++x) {
        EXPECT_EQ(p.at(x, 80), outline) << "top edge at " << x;
        if (inArrow(x, bottom, ay)) continue;  // a low control's arrow reaches its bottom edge
        EXPECT_EQ(p.at(x, bottom), outline) << "bottom edge at " << x;
    }
    for (int y = 80; y <= bottom; ++y) {
        EXPECT_EQ(p.at(105, y), outline) << "left edge at " << y;
        EXPECT_EQ(p.at(204, y), outline) << "right edge at " << y;
    }
    for (int y = ay - 1; y <= ay + 4 && y <= bottom; ++y)
        for (int x = 188; x <= 197; ++x) {
            if (inArrow(x, y, ay)) {
                EXPECT_EQ(p.at(x, y), arrow) << "arrow at " << x << "," << y;
            } else if (y < bottom) {
                EXPECT_EQ(p.at(x, y), fill) << "beside the arrow at " << x << "," << y;
            }
        }
}

struct Ink {
    int pixels = 0;        // not the fill
    int outside = 0;       // not the fill, and outside the allowed area
    bool hasColour = false;  // one pixel of exactly the wanted colour
};

// Ink inside the frame, other than the arrow, against the area (ax0..ax1, ay0..ay1).
Ink inkInField(const Pixels& p, int h, int ax0, int ay0, int ax1, int ay1, Rgb colour) {
    Ink ink;
    for (int y = 81; y < 80 + h - 1; ++y)
        for (int x = 106; x < 204; ++x) {
            if (inArrow(x, y, 80 + h / 2)) continue;
            Rgb c = p.at(x, y);
            if (c == fill) continue;
            ++ink.pixels;
            if (c == colour) ink.hasColour = true;
            if (x < ax0 || x > ax1 || y < ay0 || y > ay1) ++ink.outside;
        }
    return ink;
}

class FlatChoice : public ::testing::Test {
protected:
    void SetUp() override { fl_select_scheme("flat"); }
    void TearDown() override { fl_select_scheme("none"); }
};

TEST_F(FlatChoice, FieldArrowAndItem) {
    ChoiceWindow<Fl_Flat_Choice> w;
    Pixels p = readWindow(w.window.get());
    expectFrameAndArrow(p, 20, rgbOf(labelColour));
    // "1080p" in the control's text font, size and colour, inside 111, 84, 74 x 12
    Ink ink = inkInField(p, 20, 111, 84, 184, 95, rgbOf(textColour));
    EXPECT_GT(ink.pixels, 40);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_TRUE(ink.hasColour);
    // the own label, left of the control
    int labelInk = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 0; x < 105; ++x) labelInk += p.at(x, y) != fill;
    EXPECT_GT(labelInk, 40);
}

TEST_F(FlatChoice, ItemIsClippedToTheItemArea) {
    ChoiceWindow<Fl_Flat_Choice> w;
    w.choice->replace(0, "WWWWWWWWWWWW");
    Fl_Menu_Item* items = const_cast<Fl_Menu_Item*>(w.choice->menu());
    items[0].labelsize(30);       // an item's own size and colour are kept
    items[0].labelcolor(FL_GREEN);
    w.choice->redraw();
    Pixels p = readWindow(w.window.get());
    expectFrameAndArrow(p, 20, rgbOf(labelColour));
    Ink ink = inkInField(p, 20, 108, 84, 187, 95, rgbOf(FL_GREEN));
    EXPECT_GT(ink.pixels, 200);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_TRUE(ink.hasColour);
    Ink beyondText = inkInField(p, 20, 0, 0, 184, 200, rgbOf(FL_GREEN));
    EXPECT_GT(beyondText.outside, 0) << "the text should run on to the clip's right edge at 187";
}

TEST_F(FlatChoice, DeactivatedKeepsFillAndOutline) {
    ChoiceWindow<Fl_Flat_Choice> w;
    w.choice->deactivate();
    Pixels p = readWindow(w.window.get());
    expectFrameAndArrow(p, 20, rgbOf(fl_inactive(labelColour)));
    Ink active = inkInField(p, 20, 111, 84, 184, 95, rgbOf(textColour));
    Ink dimmed = inkInField(p, 20, 111, 84, 184, 95, rgbOf(fl_inactive(textColour)));
    EXPECT_GT(dimmed.pixels, 40);
    EXPECT_EQ(dimmed.outside, 0);
    EXPECT_TRUE(dimmed.hasColour);
    EXPECT_FALSE(active.hasColour);
}

TEST_F(FlatChoice, OtherHeights) {
    {
        // H 24, W stays 20: the arrow and the item area keep their x
        ChoiceWindow<Fl_Flat_Choice> w(30);
        Pixels p = readWindow(w.window.get());
        expectFrameAndArrow(p, 30, rgbOf(labelColour));
        Ink ink = inkInField(p, 30, 111, 84, 184, 105, rgbOf(textColour));
        EXPECT_GT(ink.pixels, 40);
        EXPECT_EQ(ink.outside, 0);
    }
    {
        // H 2: no room for the item at all
        ChoiceWindow<Fl_Flat_Choice> w(8);
        Pixels p = readWindow(w.window.get());
        expectFrameAndArrow(p, 8, rgbOf(labelColour));
        EXPECT_EQ(inkInField(p, 8, 0, 0, 0, 0, rgbOf(textColour)).pixels, 0);
    }
}

TEST_F(FlatChoice, FocusIsASolidMarkInTheLabelColourAroundTheItemArea) {
    ChoiceWindow<Fl_Flat_Choice> w;
    w.choice->set_visible_focus();
    Fl::focus(w.choice);
    w.choice->redraw();
    Pixels p = readWindow(w.window.get());
    // The toolkit's focus rectangle for the control's own box (none) over the item
    // area 108, 84, 80 x 12 is 108, 84, 79 x 11; the mark takes its place, unbroken.
    const Rgb mark = rgbOf(labelColour);
    for (int x = 108; x <= 186; ++x) {
        EXPECT_EQ(p.at(x, 84), mark) << "top at " << x;
        EXPECT_EQ(p.at(x, 94), mark) << "bottom at " << x;
    }
    for (int y = 84; y <= 94; ++y) {
        EXPECT_EQ(p.at(108, y), mark) << "left at " << y;
        EXPECT_EQ(p.at(186, y), mark) << "right at " << y;
    }
    expectFrameAndArrow(p, 20, mark);

    Fl::focus(nullptr);
    w.choice->redraw();
    EXPECT_NE(readWindow(w.window.get()).at(108, 84), mark) << "the mark stays without the focus";
}

TEST(FlatChoiceUnderOtherSchemes, DrawsAsFlChoice) {
    for (const char* scheme : {"none", "gtk+", "plastic", "gleam", "flat"}) {
        fl_select_scheme(scheme);
        ChoiceWindow<Fl_Choice> plain(20, 10);
        ChoiceWindow<Fl_Flat_Choice> flat(20, 600);
        settle();
        Pixels a = readWindow(plain.window.get());
        Pixels b = readWindow(flat.window.get());
        int differ = 0;
        for (int y = 0; y < a.h(); ++y)
            for (int x = 0; x < a.w(); ++x) differ += a.at(x, y) != b.at(x, y);
        if (fl_is_flat_scheme()) {
            EXPECT_GT(differ, 0) << "the flat drawing should differ from Fl_Choice's";
        } else {
            EXPECT_EQ(differ, 0) << scheme;
        }
    }
    fl_select_scheme("none");
}

// Plays the user through XTest on this test's own screen.
void xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// What the open list looks like, taken from inside the toolkit's menu loop, and
// what the user does there next: Escape, or a click on the second item.
struct ListSeen {
    Fl_Widget* choice = nullptr;
    bool pickSecond = false;
    bool seen = false;
    int waited = 0;
    Fl_Color choiceColour = 0;
    Fl_Color listColour = 0;
    Fl_Boxtype listBox = FL_NO_BOX;
    std::unique_ptr<Pixels> pixels;
};

void watchForList(void* data) {
    ListSeen* s = static_cast<ListSeen*>(data);
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        if (!w->menu_window()) continue;
        if (++s->waited < 6) break;  // let it draw first
        s->seen = true;
        s->choiceColour = s->choice->color();
        s->listColour = w->color();
        s->listBox = w->box();
        w->make_current();
        unsigned char* rgb = fl_read_image(nullptr, 0, 0, w->w(), w->h());
        s->pixels.reset(new Pixels(w->w(), w->h(), rgb));
        delete[] rgb;
        // Two items, framed alike above and below: the second fills the lower half.
        if (s->pickSecond)
            xdotool("mousemove " + at(w->x() + w->w() / 2, w->y() + w->h() * 3 / 4) + " click 1");
        else
            xdotool("key Escape");
        return;
    }
    Fl::repeat_timeout(0.05, watchForList, data);
}

bool listOpen() {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w->menu_window()) return true;
    return false;
}

// Opens the list as the user does, lets watchForList see it and waits until it is gone.
void openList(ChoiceWindow<Fl_Flat_Choice>& w, ListSeen& seen, const std::string& userAction) {
    settle();
    seen.choice = w.choice;
    Fl::add_timeout(0.05, watchForList, &seen);
    xdotool(userAction);
    for (int i = 0; i < 100 && !seen.seen; ++i) Fl::wait(0.05);
    Fl::remove_timeout(watchForList, &seen);
    for (int i = 0; i < 100 && listOpen(); ++i) Fl::wait(0.05);
    settle(0.2);
}

std::string clickOnControl(const ChoiceWindow<Fl_Flat_Choice>& w) {
    return "mousemove " + at(w.window->x_root() + 150, w.window->y_root() + 90) + " click 1";
}

TEST_F(FlatChoice, OpenList) {
    struct Case {
        const char* how;
        Fl_Color text;
        bool bySpace;
    };
    // The system's text colour, and one that the default scheme would swap the
    // control's colour for while the list is open; opened by a click and by Space.
    const Case cases[] = {
        {"click", textColour, false},
        {"click, light text", 0xdddddd00, false},
        {"Space", textColour, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ChoiceWindow<Fl_Flat_Choice> w;
        w.choice->textcolor(c.text);
        std::string action = clickOnControl(w);
        if (c.bySpace) {
            w.choice->set_visible_focus();
            Fl::focus(w.choice);
            // the key goes to the window under the pointer, away from the control
            action = "mousemove " + at(w.window->x_root() + 300, w.window->y_root() + 30) + " key space";
        }
        ListSeen seen;
        openList(w, seen, action);
        ASSERT_TRUE(seen.seen) << "no list opened";
        EXPECT_FALSE(listOpen());

        EXPECT_EQ(seen.choiceColour, windowColour);
        EXPECT_EQ(seen.listColour, FL_GRAY);
        EXPECT_EQ(seen.listBox, FL_UP_BOX);
        const Pixels& p = *seen.pixels;
        const Rgb edge = rgbOf(fl_lighter(FL_GRAY));
        const Rgb listFill = rgbOf(FL_GRAY);
        for (int x = 0; x < p.w(); ++x) {
            EXPECT_EQ(p.at(x, 0), edge) << x;
            EXPECT_EQ(p.at(x, p.h() - 1), edge) << x;
        }
        for (int y = 0; y < p.h(); ++y) {
            EXPECT_EQ(p.at(0, y), edge) << y;
            EXPECT_EQ(p.at(p.w() - 1, y), edge) << y;
            if (y == 0 || y == p.h() - 1) continue;
            EXPECT_EQ(p.at(1, y), listFill) << y;
        }
        // "720p", not under the pointer, in the control's text colour on the fill
        int textPixels = 0;
        for (int y = p.h() / 2; y < p.h() - 1; ++y)
            for (int x = 1; x < p.w() - 1; ++x) textPixels += mostlyInk(p.at(x, y), listFill, rgbOf(c.text));
        EXPECT_GT(textPixels, 5);
        EXPECT_EQ(w.choice->value(), 0) << "Escape picks nothing";
    }
}

void countCallback(Fl_Widget*, void* count) { ++*static_cast<int*>(count); }

TEST_F(FlatChoice, PickingFromTheListByClick) {
    ChoiceWindow<Fl_Flat_Choice> w;
    int callbacks = 0;
    w.choice->callback(countCallback, &callbacks);
    ListSeen seen;
    seen.pickSecond = true;
    openList(w, seen, clickOnControl(w));
    ASSERT_TRUE(seen.seen) << "no list opened";
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(w.choice->value(), 1);
    EXPECT_STREQ(w.choice->text(), "720p");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(w.choice->color(), windowColour);
}

}  // namespace
