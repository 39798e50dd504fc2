// A tooltip really opens over a widget that carries one, in the tooltip look of the tool.
#include <gtest/gtest.h>

#include "app/globalLook.h"
#include "screenPixels.h"
#include "ui/theme.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Tooltip.H>
#include <FL/x.H>

namespace {

// A shown window other than the given one: the tooltip's, once it opened.
Fl_Window* otherShownWindow(Fl_Window* own)
{
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        if (window != own && window->shown() && window->visible())
            return window;
    return nullptr;
}

}  // namespace

TEST(Tooltip, OpensOverTheWidgetWithTheToolsColours)
{
    applyGlobalLook();
    Fl_Double_Window window(200, 100, "tooltip");
    Fl_Button button(20, 20, 160, 60, "Write");
    button.tooltip("Writes time.txt");
    window.end();
    window.show();
    settle();

    // The pointer comes onto the button as a user's would: through the X server.
    XWarpPointer(fl_display, None, fl_xid(&window), 0, 0, 0, 0, 100, 50);
    XFlush(fl_display);
    Fl_Window* tip = nullptr;
    for (int i = 0; i < 250 && !tip; ++i) {  // the tooltip waits its delay (1 s) first
        Fl::wait(0.02);
        tip = otherShownWindow(&window);
    }
    ASSERT_NE(tip, nullptr) << "no tooltip window opened";
    EXPECT_EQ(Fl_Tooltip::current(), &button);
    const Pixels pixels = readWindow(tip);
    ASSERT_GT(pixels.w(), 2);
    EXPECT_EQ(pixels.at(1, pixels.h() / 2), rgbOf(theme::tooltipColor));  // background inside the border
}
