#include "app/globalLook.h"

#include "look/fl_flat.H"
#include "look/fl_message_dialog.H"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdlib>

// Every window and tooltip of the tool takes these from the one call made before the first window.
TEST(GlobalLook, SetsClassTooltipsMessageFontAndScheme)
{
    Fl_Tooltip::disable();
    applyGlobalLook();
    EXPECT_STREQ(Fl_Window::default_xclass(), "TQ7conf");
    EXPECT_EQ(tq7::fl_message_font_, FL_FREE_FONT);
    EXPECT_EQ(Fl_Tooltip::color(), theme::tooltipColor);
    EXPECT_EQ(Fl_Tooltip::textcolor(), theme::tooltipTextColor);
    EXPECT_EQ(Fl_Tooltip::size(), 12);
    EXPECT_EQ(Fl_Tooltip::font(), FL_FREE_FONT);
    EXPECT_TRUE(Fl_Tooltip::enabled());
    EXPECT_TRUE(fl_is_flat_scheme());
    EXPECT_EQ(Fl::box_dx(FL_UP_BOX), 3);
    ASSERT_NE(std::getenv("FLTK_SCHEME"), nullptr);
    EXPECT_STREQ(std::getenv("FLTK_SCHEME"), "flat");
}
