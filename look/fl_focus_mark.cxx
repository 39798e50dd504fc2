/*
 * Outlines a rectangle in the given colour, then restores the previous drawing colour.
 */
#include "look/fl_focus_mark.H"

#include "look/fl_scale.H"

#include <FL/fl_draw.H>

void fl_draw_focus_mark(int x, int y, int w, int h, Fl_Color c) {
    const Fl_Color saved = fl_color();
    fl_color(c);
    fl_scaled_rect(x, y, w, h);
    fl_color(saved);
}
