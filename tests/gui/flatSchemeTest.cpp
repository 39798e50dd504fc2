// The flat box types and the scheme selector, checked on real pixels and on the
// toolkit's box table.
#include <gtest/gtest.h>

#include "look/fl_flat.H"
#include "screenPixels.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The expected greys below are literals tied to the theme: this colour is grey 51 on screen and
// fieldColour is grey 34. A change of either theme colour means working out the fills and outlines
// in the tables again.
const Fl_Color windowColour = theme::windowColor;
const Fl_Color fieldColour = theme::fieldColor;
// Equal to the FL_BLUE that the tests hand to drawOffscreen, so expectBox can take a pixel of this
// colour as one that no box drawing has touched.
const Rgb background = {0, 0, 255};  // drawn by nothing under test

// One row of FillAndOutline. For a frame `filled` is false and `fill` is not looked at; the inside
// must then still show the background.
struct BoxCase {
    const char* what;
    Fl_Boxtype type;
    Fl_Color colour;
    bool filled;
    Rgb fill;
    Rgb outline;
};

// Every pixel of the box at (bx, by, bw, bh) is outline, fill or untouched.
void expectBox(const Pixels& p, int bx, int by, int bw, int bh, bool filled, Rgb fill, Rgb outline,
               const std::string& what) {
    // Counts on past three but reports only the first three, so a box drawn wholly wrong does not
    // flood the log with a failure per pixel.
    int faults = 0;
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            // Half-open ranges: a width or height of 0 or less leaves no pixel inside, and the
            // whole picture must then be background.
            bool inside = x >= bx && x < bx + bw && y >= by && y < by + bh;
            // In a box one pixel wide or high, both opposite edges fall on the same pixels, so all
            // of it counts as edge and none as fill.
            bool edge = inside && (x == bx || x == bx + bw - 1 || y == by || y == by + bh - 1);
            Rgb want = !inside ? background : edge ? outline : filled ? fill : background;
            if (p.at(x, y) != want && faults++ < 3)
                ADD_FAILURE() << what << " at " << x << "," << y << ": " << p.at(x, y) << " instead of " << want;
        }
}

// The scheme is state of the whole process, held in the toolkit's box table. Going back to "none"
// after each test keeps the flat entries out of the tests that follow.
class FlatBoxes : public ::testing::Test {
protected:
    void SetUp() override { fl_select_scheme("flat"); }
    void TearDown() override { fl_select_scheme("none"); }
};

// The outlines follow from the fill by the toolkit's averaging with weight 0.67, cut to whole
// numbers. An up box mixes in white: 51 gives 34.17 + 84.15, so 118, and 34 gives 106. A down box
// mixes in black: 51 gives 34 and 34 gives 22. White stays white and black stays black.
TEST_F(FlatBoxes, FillAndOutline) {
    const BoxCase cases[] = {
        {"flat up box", FL_FLATSCHEME_UP_BOX, windowColour, true, grey(51), grey(118)},
        {"flat down box", FL_FLATSCHEME_DOWN_BOX, windowColour, true, grey(51), grey(34)},
        {"up box", FL_UP_BOX, windowColour, true, grey(51), grey(118)},
        {"down box", FL_DOWN_BOX, windowColour, true, grey(51), grey(34)},
        {"thin up box", FL_THIN_UP_BOX, fieldColour, true, grey(34), grey(106)},
        {"thin down box", FL_THIN_DOWN_BOX, fieldColour, true, grey(34), grey(22)},
        {"round up box, square", _FL_ROUND_UP_BOX, windowColour, true, grey(51), grey(118)},
        {"round down box, square", _FL_ROUND_DOWN_BOX, windowColour, true, grey(51), grey(34)},
        {"up frame", FL_UP_FRAME, windowColour, false, {}, grey(118)},
        {"down frame", FL_DOWN_FRAME, windowColour, false, {}, grey(34)},
        {"thin up frame", FL_THIN_UP_FRAME, windowColour, false, {}, grey(118)},
        {"thin down frame", FL_THIN_DOWN_FRAME, windowColour, false, {}, grey(34)},
        {"down box in black", FL_DOWN_BOX, FL_BLACK, true, grey(0), grey(0)},
        {"up box in white", FL_UP_BOX, FL_WHITE, true, grey(255), grey(255)},
        {"up box in palette grey", FL_UP_BOX, FL_GRAY, true, grey(192), grey(212)},
    };
    for (const BoxCase& c : cases) {
        // The 20 x 10 box at 2, 2 leaves two pixels of background on all sides of the 24 x 14
        // picture, so drawing past the box's bounds shows up as a fault.
        Pixels p = drawOffscreen(24, 14, FL_BLUE, [&] { fl_draw_box(c.type, 2, 2, 20, 10, c.colour); });
        expectBox(p, 2, 2, 20, 10, c.filled, c.fill, c.outline, c.what);
    }
}

TEST_F(FlatBoxes, ThinAndEmptyBoxes) {
    struct Size {
        int w, h;
    };
    // One pixel thin in either direction, a single pixel, then sizes with a zero or a negative
    // side, which must draw nothing.
    const Size sizes[] = {{1, 8}, {8, 1}, {1, 1}, {0, 8}, {8, 0}, {0, 0}, {-3, 5}};
    const Fl_Boxtype types[] = {FL_UP_BOX, FL_DOWN_BOX, FL_UP_FRAME, FL_DOWN_FRAME};
    for (Fl_Boxtype type : types)
        for (const Size& s : sizes) {
            Pixels p = drawOffscreen(12, 12, FL_BLUE, [&] { fl_draw_box(type, 2, 2, s.w, s.h, windowColour); });
            Rgb outline = (type == FL_UP_BOX || type == FL_UP_FRAME) ? grey(118) : grey(34);
            std::string what = "type " + std::to_string(type) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
            // With w at 0 expectBox finds no pixel inside, so 8x0 and -3x5 both demand an
            // untouched picture.
            int w = s.w > 0 && s.h > 0 ? s.w : 0;  // nothing at all for an empty box
            // The outline stands in for the fill too: in the sizes that draw anything every pixel
            // lies on an edge, so there is no inner pixel to tell apart, not even for the box
            // types.
            expectBox(p, 2, 2, w, s.h, true, outline, outline, what);
        }
}

// A widget may set its drawing colour, draw a box and go on drawing. That works only if the box
// functions put back the colour they found.
TEST_F(FlatBoxes, DrawingColourIsKept) {
    std::vector<Fl_Boxtype> types = {FL_UP_FRAME, FL_DOWN_FRAME, FL_THIN_UP_FRAME, FL_THIN_DOWN_FRAME,
                                     FL_UP_BOX,   FL_DOWN_BOX,   FL_THIN_UP_BOX,   FL_THIN_DOWN_BOX,
                                     _FL_ROUND_UP_BOX, _FL_ROUND_DOWN_BOX};
    // The flat types are eight consecutive numbers starting at FL_FLATSCHEME_UP_BOX; the list
    // above holds the standard types mapped to them.
    for (int i = 0; i < 8; ++i) types.push_back((Fl_Boxtype)(FL_FLATSCHEME_UP_BOX + i));
    // One direct RGB colour and one palette index, since the toolkit keeps the two in different
    // forms and both must come back as they were set.
    for (Fl_Color before : {(Fl_Color)0x12345600, (Fl_Color)FL_RED})
        drawOffscreen(20, 20, FL_BLUE, [&] {
            for (Fl_Boxtype type : types) {
                // Set anew before each type, so a type that leaves another colour behind fails
                // alone and not together with those after it.
                fl_color(before);
                fl_draw_box(type, 1, 1, 15, 15, windowColour);
                EXPECT_EQ(fl_color(), before) << "box type " << type;
            }
        });
}

// The part of the box table that a scheme may change: every type up to the flat ones.
struct BoxEntry {
    // Two entries are equal when they have the same drawing function and the same four insets. The
    // function alone would not do, as widgets place their contents by the insets.
    Fl_Box_Draw_F* draw;
    int dx, dy, dw, dh;
    bool operator==(const BoxEntry& o) const {
        return draw == o.draw && dx == o.dx && dy == o.dy && dw == o.dw && dh == o.dh;
    }
};

BoxEntry entryOf(Fl_Boxtype t) { return {Fl::get_boxtype(t), Fl::box_dx(t), Fl::box_dy(t), Fl::box_dw(t), Fl::box_dh(t)}; }

// A copy of the table at this moment, indexed by box type number, so that copies taken under
// different schemes can be compared entry by entry.
std::vector<BoxEntry> boxTable() {
    std::vector<BoxEntry> table;
    for (int t = 0; t < FL_FREE_BOXTYPE + 8; ++t) table.push_back(entryOf((Fl_Boxtype)t));
    return table;
}

TEST(FlatScheme, BoxTable) {
    // The toolkit registers its own scheme types on first use; have that done first.
    fl_select_scheme("gleam");
    // The baseline has to be taken under the default scheme; gleam's own mapping would otherwise
    // pass for the standard one.
    fl_select_scheme("none");
    const std::vector<BoxEntry> standard = boxTable();

    ASSERT_EQ(fl_select_scheme("flat"), 1);
    const std::vector<BoxEntry> once = boxTable();
    fl_select_scheme("flat");
    EXPECT_TRUE(boxTable() == once) << "selecting flat twice changed the box table";

    const Fl_Boxtype first = FL_FLATSCHEME_UP_BOX;
    // The toolkit's fl_down() turns an up type into its down type by setting the lowest bit. The
    // first flat type must therefore be even, and it starts one later when FL_FREE_BOXTYPE is odd.
    EXPECT_EQ(first % 2, 0);
    EXPECT_TRUE(first == FL_FREE_BOXTYPE || first == FL_FREE_BOXTYPE + 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Fl::box_dx((Fl_Boxtype)(first + i)), 3);
        EXPECT_EQ(Fl::box_dh((Fl_Boxtype)(first + i)), 6);
    }

    struct Mapping {
        Fl_Boxtype to;
        // For example {FL_THIN_DOWN_FRAME, 3} says that this type must equal flat type first + 3.
        // The thick and the thin frames share the offsets 2 and 3, while the thin boxes have their
        // own at 4 and 5.
        int from;  // offset of the flat type
    };
    const Mapping mapping[] = {{FL_UP_FRAME, 2},      {FL_DOWN_FRAME, 3},    {FL_THIN_UP_FRAME, 2},
                               {FL_THIN_DOWN_FRAME, 3}, {FL_UP_BOX, 0},      {FL_DOWN_BOX, 1},
                               {FL_THIN_UP_BOX, 4},   {FL_THIN_DOWN_BOX, 5}, {_FL_ROUND_UP_BOX, 6},
                               {_FL_ROUND_DOWN_BOX, 7}};
    std::vector<bool> mapped(once.size(), false);
    for (const Mapping& m : mapping) {
        mapped[m.to] = true;
        EXPECT_TRUE(once[m.to] == once[first + m.from]) << "box type " << m.to;
        // Shows that the scheme really replaced the entry; the check before it would also hold if
        // both sides had been standard all along.
        EXPECT_FALSE(once[m.to] == standard[m.to]) << "box type " << m.to;
    }
    // Any type that the mapping does not list must be left alone. The bound stops short of the
    // flat types, which are not part of the standard table.
    for (int t = 0; t < FL_FREE_BOXTYPE; ++t) {
        if (mapped[t]) continue;
        EXPECT_TRUE(once[t] == standard[t]) << "box type " << t << " was changed";
    }
    // Named on their own because the loop skips whatever the mapping lists: adding one of these
    // two there would otherwise go unnoticed.
    EXPECT_TRUE(once[FL_FLAT_BOX] == standard[FL_FLAT_BOX]);
    EXPECT_TRUE(once[FL_BORDER_BOX] == standard[FL_BORDER_BOX]);

    fl_select_scheme("none");
    std::vector<BoxEntry> back = boxTable();
    for (int t = 0; t < FL_FREE_BOXTYPE; ++t) EXPECT_TRUE(back[t] == standard[t]) << "box type " << t;
    // Leaving the scheme restores the standard types but keeps the flat ones registered, so a
    // widget that names a flat type directly still finds its drawing function.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(back[first + i] == once[first + i]) << "flat type " << i << " lost";
}

TEST(FlatScheme, InsetsAndScrollbar) {
    const Fl_Boxtype standard[] = {FL_UP_BOX, FL_DOWN_BOX, FL_THIN_UP_BOX, FL_THIN_DOWN_BOX};
    fl_select_scheme("flat");
    for (Fl_Boxtype t : standard) {
        EXPECT_EQ(Fl::box_dx(t), 3) << t;
        EXPECT_EQ(Fl::box_dy(t), 3) << t;
        EXPECT_EQ(Fl::box_dw(t), 6) << t;
        EXPECT_EQ(Fl::box_dh(t), 6) << t;
    }
    EXPECT_EQ(Fl::scrollbar_size(), 15);

    fl_select_scheme("none");
    // Same order as `standard`: 2 for the two thick boxes, 1 for the thin ones. box_dw covers both
    // sides, hence twice the value.
    const int back[] = {2, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Fl::box_dx(standard[i]), back[i]) << standard[i];
        EXPECT_EQ(Fl::box_dw(standard[i]), 2 * back[i]) << standard[i];
    }
    EXPECT_EQ(Fl::scrollbar_size(), 16);
}

TEST(FlatScheme, Names) {
    struct NameCase {
        const char* name;
        const char* toolkitScheme;  // what the toolkit then reports, null for the default
        bool flat;
    };
    // The name is matched whole and without regard to case: "fLaT" selects the scheme, while "flat
    // " and "flat1" do not. An unknown name is no error; it ends in the default scheme.
    const NameCase cases[] = {
        {"flat", nullptr, true},  {"FLAT", nullptr, true},  {"fLaT", nullptr, true},
        {"flat ", nullptr, false}, {"flat1", nullptr, false}, {" flat", nullptr, false},
        {"", nullptr, false},     {"none", nullptr, false},  {"BASE", nullptr, false},
        {"nonsense", nullptr, false}, {"GTK+", "gtk+", false}, {"Plastic", "plastic", false},
        {"gleam", "gleam", false},
    };
    for (const NameCase& c : cases) {
        // Each name starts from the default, so the result of the case before cannot pass for its
        // own.
        fl_select_scheme("none");
        EXPECT_EQ(fl_select_scheme(c.name), 1) << c.name;
        EXPECT_EQ(fl_is_flat_scheme() != 0, c.flat) << c.name;
        const char* env = getenv("FLTK_SCHEME");
        if (c.flat) {
            // The variable holds the name in lower case, however it was written in the call.
            EXPECT_STREQ(env, "flat") << c.name;
            EXPECT_EQ(Fl::box_dx(FL_UP_BOX), 3) << c.name;
            // The toolkit's widgets must see a selected scheme, and none of the
            // two that change their drawing of buttons and check buttons.
            ASSERT_NE(Fl::scheme(), nullptr) << c.name;
            EXPECT_FALSE(Fl::is_scheme("gtk+") || Fl::is_scheme("plastic")) << c.name;
        } else {
            EXPECT_STRNE(env, "flat") << c.name;
            if (c.toolkitScheme) {
                EXPECT_STREQ(Fl::scheme(), c.toolkitScheme) << c.name;
            } else {
                EXPECT_EQ(Fl::scheme(), nullptr) << c.name;
            }
            EXPECT_NE(Fl::box_dx(FL_UP_BOX), 3) << c.name;
        }
    }
    fl_select_scheme("none");
}

TEST(FlatScheme, NoNameReadsTheEnvironment) {
    // Overwrites what earlier selections left in the variable. The mixed case also shows that a
    // name read from here is matched like one passed in, and then written back in lower case.
    setenv("FLTK_SCHEME", "Flat", 1);
    fl_select_scheme(nullptr);
    EXPECT_TRUE(fl_is_flat_scheme());
    EXPECT_STREQ(getenv("FLTK_SCHEME"), "flat");

    unsetenv("FLTK_SCHEME");
    fl_select_scheme(nullptr);
    EXPECT_FALSE(fl_is_flat_scheme());
    EXPECT_EQ(Fl::scheme(), nullptr);
    EXPECT_EQ(Fl::box_dx(FL_UP_BOX), 2);
}

TEST(FlatScheme, ShownWindowsLoseTheTile) {
    fl_select_scheme("plastic");
    Fl_Double_Window window(10, 10, 60, 40);
    window.end();
    window.show();
    settle(0.1);
    // Without a tile to begin with, the check for its removal below would pass and prove nothing.
    ASSERT_NE(window.image(), nullptr) << "plastic should have given the window its tile";

    fl_select_scheme("flat");
    EXPECT_EQ(window.image(), nullptr);
    EXPECT_EQ(window.labeltype(), FL_NO_LABEL);
    EXPECT_EQ(window.align(), FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);

    // Covers the other path: a window first shown after the change must not pick up a leftover
    // tile either.
    Fl_Double_Window later(80, 10, 60, 40);
    later.end();
    later.show();
    EXPECT_EQ(later.image(), nullptr);
    later.hide();
    window.hide();
    fl_select_scheme("none");
}

// Buttons, inputs and check buttons of the configuration window's kind, read back
// from the screen under the flat scheme.
TEST(FlatScheme, WidgetsOnScreen) {
    fl_select_scheme("flat");
    Fl_Double_Window window(10, 10, 500, 120);
    window.color(windowColour);
    Fl_Button button(310, 5, 180, 20, "Set &now");
    // The second colour is the one the toolkit fills a pressed button with, which is why the
    // pressed face below is 34 and its outline 22.
    button.color(windowColour, fieldColour);
    Fl_Button inactive(310, 30, 180, 20, "Write");
    inactive.color(windowColour, fieldColour);
    inactive.deactivate();
    Fl_Button pressed(310, 55, 180, 20, "Pressed");
    pressed.color(windowColour, fieldColour);
    // A value of 1 draws the button as held down, with no pointer involved.
    pressed.value(1);
    Fl_Input input(55, 5, 50, 20, "Year:");
    input.box(FL_THIN_UP_BOX);
    input.color(fieldColour);
    Fl_Check_Button check(55, 55, 130, 20, "Show date && time");
    check.color(windowColour, fieldColour);
    window.end();
    window.show();
    Pixels p = readWindow(&window);

    struct Face {
        const char* what;
        int x, y, w, h;
        Rgb fill, outline;
    };
    // The inactive button expects the same greys as the active one: deactivating must not dim the
    // box. The check box sits at x 55 + 2 and y 55 + (20 - 14) / 2 = 58; its white face darkens to
    // an outline of 170.
    const Face faces[] = {
        {"button", 310, 5, 180, 20, grey(51), grey(118)},
        {"inactive button", 310, 30, 180, 20, grey(51), grey(118)},
        {"pressed button", 310, 55, 180, 20, grey(34), grey(22)},
        {"input", 55, 5, 50, 20, grey(34), grey(106)},
        // the check box: 2 in from the (boxless) widget, as high as the label size 14, centred
        {"check box", 57, 58, 14, 14, grey(255), grey(170)},
    };
    for (const Face& f : faces) {
        for (int x = f.x; x < f.x + f.w; ++x) {
            EXPECT_EQ(p.at(x, f.y), f.outline) << f.what << " top edge at " << x;
            EXPECT_EQ(p.at(x, f.y + f.h - 1), f.outline) << f.what << " bottom edge at " << x;
        }
        for (int y = f.y; y < f.y + f.h; ++y) {
            EXPECT_EQ(p.at(f.x, y), f.outline) << f.what << " left edge at " << y;
            EXPECT_EQ(p.at(f.x + f.w - 1, y), f.outline) << f.what << " right edge at " << y;
        }
        // Only the two inner corners are sampled for the fill, since a label, a text or a check
        // mark may cover the middle.
        EXPECT_EQ(p.at(f.x + 1, f.y + 1), f.fill) << f.what;
        EXPECT_EQ(p.at(f.x + f.w - 2, f.y + f.h - 2), f.fill) << f.what;
    }
    window.hide();
    fl_select_scheme("none");
}

}  // namespace
