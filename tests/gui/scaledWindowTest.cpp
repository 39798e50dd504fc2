// The configuration window on a screen of twice the density: the same window, its
// lines and its dialog, twice the size in screen pixels. FLTK 1.3 draws in screen
// pixels, and the program scales (here by GDK_SCALE=2); 1.4 scales by itself
// (here by the screen's Xft.dpi of 192), and the program does not scale on top.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with its names

#include "look/fl_scale.H"
#include "fixedClientSize.h"
#include "screenPixels.h"
#include "windowFixture.h"
#include "windowSteps.h"
#include "ui/configApp.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tooltip.H>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

#if FL_API_VERSION >= 10400
const int ours = 1;  // the program's own scale factor; the toolkit's is 2
#else
const int ours = 2;
#endif

// The window's pixels as the screen shows them, whatever the toolkit's units.
Pixels readScreen(Fl_Window* window, int w, int h)
{
    settle();
    XImage* image = XGetImage(fl_display, fl_xid(window), 0, 0, w, h, AllPlanes, ZPixmap);
    std::vector<unsigned char> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back((unsigned char)(pixel >> 16));
            rgb.push_back((unsigned char)(pixel >> 8));
            rgb.push_back((unsigned char)pixel);
        }
    XDestroyImage(image);
    return Pixels(w, h, rgb.data());
}

class ScaledWindow : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
#if FL_API_VERSION >= 10400
        ASSERT_EQ(std::system("echo 'Xft.dpi: 192' | xrdb -merge"), 0);  // read when the display opens
#else
        setenv("GDK_SCALE", "2", 1);  // the screen has no Xft.dpi, so this counts
#endif
        WindowTest::SetUpTestSuite();
    }
};

TEST_F(ScaledWindow, TheWindowAndItsWidgetsAreTwiceTheSize)
{
    EXPECT_EQ(fl_scale_, ours);
#if FL_API_VERSION >= 10400
    EXPECT_EQ(Fl::screen_scale(formOf(app).window->screen_num()), 2);
#endif
    expectFixedClientSize(formOf(app).window, 1000, 240);

    const struct {
        Fl_Widget* widget;
        int x, y, w, h;
    } table[] = {
        {formOf(app).inputYear, 110, 10, 100, 40},     {formOf(app).buttonSetNow, 620, 10, 360, 40},
        {formOf(app).checkMotion, 650, 110, 260, 40},  {formOf(app).choiceResolution, 210, 160, 200, 40},
        {formOf(app).buttonWrite, 620, 60, 360, 40},   {formOf(app).boxFooter, 140, 200, 850, 40},
        {formOf(app).buttonFolder, 10, 200, 120, 40},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.widget->label() ? row.widget->label() : "footer");
        // in the toolkit's units, which are screen pixels on 1.3
        EXPECT_EQ(row.widget->x() * 2 / ours, row.x);
        EXPECT_EQ(row.widget->y() * 2 / ours, row.y);
        EXPECT_EQ(row.widget->w() * 2 / ours, row.w);
        EXPECT_EQ(row.widget->h() * 2 / ours, row.h);
    }
    for (int i = 0; i < formOf(app).window->children(); ++i)
        EXPECT_EQ(formOf(app).window->child(i)->labelsize(), 12 * ours) << i;
    for (Fl_Input* input : {formOf(app).inputYear, formOf(app).inputMonth, formOf(app).inputDay, formOf(app).inputHour, formOf(app).inputMinute})
        EXPECT_EQ(input->textsize(), 12 * ours);
    EXPECT_EQ(formOf(app).choiceResolution->textsize(), 12 * ours);
    EXPECT_EQ(Fl_Tooltip::size(), 12 * ours);
    EXPECT_EQ(Fl::box_dx(FL_UP_BOX), 3 * ours);  // text and labels keep their distance from the lines
    EXPECT_EQ(Fl::box_dw(FL_THIN_UP_BOX), 6 * ours);
}

TEST_F(ScaledWindow, LinesAndTheFocusMarkAreTwoPixelsWide)
{
    Fl::focus(formOf(app).inputYear);
    const Pixels p = readScreen(formOf(app).window, 1000, 240);
    // The Write button at 620, 60: its lighter outline two rows deep, then its face.
    for (int x = 622; x < 978; x += 7) {
        EXPECT_EQ(p.at(x, 60), grey(118)) << x;
        EXPECT_EQ(p.at(x, 61), grey(118)) << x;
        EXPECT_EQ(p.at(x, 62), grey(51)) << x;
    }
    EXPECT_EQ(p.at(620, 64), grey(118));
    EXPECT_EQ(p.at(621, 64), grey(118));
    EXPECT_EQ(p.at(622, 64), grey(51));
    // Year at 110, 10 carries the mark, two rows deep, over its dark field.
    const Rgb mark = rgbOf(theme::labelColor);
    for (int x = 110; x < 210; x += 3) {
        EXPECT_EQ(p.at(x, 10), mark) << x;
        EXPECT_EQ(p.at(x, 11), mark) << x;
        EXPECT_EQ(p.at(x, 49), mark) << x;
        EXPECT_EQ(p.at(x, 48), mark) << x;
    }
    EXPECT_EQ(p.at(160, 12), grey(34));
}

TEST_F(ScaledWindow, TheWriteReportIsLaidOutTwiceTheSize)
{
    DialogSeen seen;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    formOf(app).buttonWrite->do_callback();
    ASSERT_TRUE(workEnds(app));
    ASSERT_TRUE(seen.shown);
    // In the toolkit's units: on 1.4 the toolkit doubles them on the screen.
    EXPECT_EQ(seen.messageSize, 12 * ours);
    // "Close" is measured in slot 0's font, Helvetica at the toolkit's normal size.
    fl_font(FL_HELVETICA, 14 * ours);
    int labelW = 0, labelH = 0;
    fl_measure("Close", labelW, labelH);
    EXPECT_EQ(seen.closeW, labelW + 40 * ours);
    EXPECT_EQ(seen.closeH, std::max(labelH + 10 * ours, 25 * ours));
    // A text wider than the screen allows (40 units left for the frame) is wrapped at that width.
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh);
    int textW = seen.messageWidth, textH = seen.messageHeight;
    if (textW + 90 * ours > sw - 40 * ours) {
        textW = sw - 40 * ours - 90 * ours;
        textH = 0;
        fl_font(seen.messageFont, seen.messageSize);
        int wrappedW = textW;
        fl_measure(seen.message.c_str(), wrappedW, textH);
        EXPECT_GT(textH, seen.messageHeight);
    }
    EXPECT_EQ(seen.width, std::max(textW + 90 * ours, 420 * ours));
    EXPECT_EQ(seen.height, std::max(textH + 10 * ours, 30 * ours) + seen.closeH + 30 * ours);
    EXPECT_EQ(seen.closeX + seen.closeW, seen.width - 10 * ours);
    EXPECT_EQ(seen.closeY + seen.closeH, seen.height - 10 * ours);
}

// Edges are scaled, not sizes: neighbours stay as far apart as their edges say,
// and a group's children keep their own places.
TEST(ScaleWindow, ScalesEdgesOfEveryWidgetNestedOnesToo)
{
    const float saved = fl_scale_;
    fl_scale_ = 1.25f;
    Fl_Double_Window window(100, 50);
    Fl_Box* a = new Fl_Box(5, 5, 50, 20);
    Fl_Group* group = new Fl_Group(55, 5, 45, 40);
    Fl_Input* inner = new Fl_Input(57, 7, 41, 20);
    group->end();
    window.end();
    a->labelsize(12);
    inner->textsize(12);
    fl_scale_window(&window);
    fl_scale_ = saved;

    EXPECT_EQ(window.w(), 125);
    EXPECT_EQ(window.h(), 63);  // 62.5, rounded away from zero
    EXPECT_EQ(a->x(), 6);       // 6.25
    EXPECT_EQ(a->w(), 63);      // right edge 68.75 -> 69
    EXPECT_EQ(group->x(), 69);  // where its neighbour ends
    EXPECT_EQ(group->w(), 56);  // 125 - 69
    EXPECT_EQ(inner->x(), 71);  // 71.25
    EXPECT_EQ(inner->y(), 9);   // 8.75
    EXPECT_EQ(inner->w(), 52);  // 122.5 -> 123
    EXPECT_EQ(a->labelsize(), 15);
    EXPECT_EQ(inner->textsize(), 15);
}

}  // namespace
