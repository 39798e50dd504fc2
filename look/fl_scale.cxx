/*
 * Turns 96 dpi lengths into screen lengths through one shared factor, fl_scale_, and applies it to
 * outlines and whole windows. The factor must be set before lengths are computed. fl_scale_window
 * multiplies the sizes it finds, so a second call would enlarge the window again.
 */
#include "look/fl_scale.H"

#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>

float fl_scale_ = 1;

int fl_scaled(int pixels) { return (int)std::lround(pixels * fl_scale_); }

static int fl_line_width() {
    const int width = (int)std::lround(fl_scale_);
    return width > 1 ? width : 1;
}

void fl_scaled_rect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const int line = fl_line_width();
    // No interior is left between the sides: with a line of 2, a height of 4 is filled whole.
    if (w <= 2 * line || h <= 2 * line) {
        fl_rectf(x, y, w, h);
        return;
    }
    fl_rectf(x, y, w, line);
    fl_rectf(x, y + h - line, w, line);
    fl_rectf(x, y + line, line, h - 2 * line);
    fl_rectf(x + w - line, y + line, line, h - 2 * line);
}

// Groups are resized as plain widgets, so that they do not move or stretch their
// children, which are scaled from their own 96 dpi places in turn.
static void scaleChildren(Fl_Group* group) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* widget = group->child(i);
        const int x = fl_scaled(widget->x());
        const int y = fl_scaled(widget->y());
        // The far edge is scaled, not the width, so adjoining widgets still meet: at 1.5, x 1 and
        // w 1 span 2 to 3.
        const int w = fl_scaled(widget->x() + widget->w()) - x;
        const int h = fl_scaled(widget->y() + widget->h()) - y;
        widget->labelsize(fl_scaled(widget->labelsize()));
        if (Fl_Input_* input = dynamic_cast<Fl_Input_*>(widget)) input->textsize(fl_scaled(input->textsize()));
        if (Fl_Menu_* menu = dynamic_cast<Fl_Menu_*>(widget)) menu->textsize(fl_scaled(menu->textsize()));
        if (Fl_Group* inner = widget->as_group()) {
            inner->Fl_Widget::resize(x, y, w, h);
            scaleChildren(inner);
            // Makes the scaled places the baseline for the group's later resizes.
            inner->init_sizes();
        } else {
            widget->resize(x, y, w, h);
        }
    }
}

void fl_scale_window(Fl_Window* window) {
    if (fl_scale_ == 1) return;
    window->labelsize(fl_scaled(window->labelsize()));
    scaleChildren(window);
    window->Fl_Widget::resize(window->x(), window->y(), fl_scaled(window->w()), fl_scaled(window->h()));
    window->init_sizes();
}
