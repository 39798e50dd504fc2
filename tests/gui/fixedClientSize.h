// The size of a shown window as the X server has it, and the size hints that fix it.
#pragma once

#include <gtest/gtest.h>

#include <FL/Fl_Window.H>
#include <FL/x.H>

inline void expectFixedClientSize(Fl_Window* window, int w, int h)
{
    Window root;
    int x, y;
    unsigned shownW, shownH, border, depth;
    ASSERT_TRUE(XGetGeometry(fl_display, fl_xid(window), &root, &x, &y, &shownW, &shownH, &border, &depth));
    EXPECT_EQ(int(shownW), w);
    EXPECT_EQ(int(shownH), h);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(fl_display, fl_xid(window), &hints, &supplied));
    EXPECT_EQ(hints.min_width, w);
    EXPECT_EQ(hints.max_width, w);
    EXPECT_EQ(hints.min_height, h);
    EXPECT_EQ(hints.max_height, h);
}
