// Flat box types: a filled rectangle with a one-pixel outline, lighter than the
// fill for the raised kinds and darker for the sunken ones. No bevels, no
// gradients, no rounded corners. The colour is drawn as given, also for
// inactive widgets, and the drawing colour is left as it was found.
#include "look/fl_flat.H"

#include "look/fl_scale.H"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

// Box-type pairs need an even raised number: fl_down() adds one to it.
static const Fl_Boxtype firstFlatBox = (Fl_Boxtype)((FL_FREE_BOXTYPE + 1) & ~1);

// Outline, and fill first where fill is set, leaving the drawing colour as it was.
static void flat(int x, int y, int w, int h, Fl_Color fill, bool filled, Fl_Color outlineColour) {
    if (w <= 0 || h <= 0) return;  // cairo (FLTK 1.4) fills a rectangle of negative size; X does not
    Fl_Color saved = fl_color();
    if (filled) {
        fl_color(fill);
        fl_rectf(x, y, w, h);
    }
    fl_color(outlineColour);
    fl_scaled_rect(x, y, w, h);  // one pixel at 96 dpi
    fl_color(saved);
}

static void flat_up_frame(int x, int y, int w, int h, Fl_Color c) { flat(x, y, w, h, c, false, fl_lighter(c)); }

static void flat_down_frame(int x, int y, int w, int h, Fl_Color c) { flat(x, y, w, h, c, false, fl_darker(c)); }

static void flat_up_box(int x, int y, int w, int h, Fl_Color c) { flat(x, y, w, h, c, true, fl_lighter(c)); }

static void flat_down_box(int x, int y, int w, int h, Fl_Color c) { flat(x, y, w, h, c, true, fl_darker(c)); }

Fl_Boxtype fl_define_FL_FLATSCHEME_UP_BOX() {
    static bool registered = false;
    if (registered) return firstFlatBox;
    static Fl_Box_Draw_F* const drawing[8] = {flat_up_box,   flat_down_box, flat_up_frame, flat_down_frame,
                                              flat_up_box,   flat_down_box, flat_up_box,   flat_down_box};
    const int inset = fl_scaled(3);  // 3 pixels at 96 dpi; fl_scale_ is assigned before the scheme is selected
    for (int i = 0; i < 8; ++i)
        Fl::set_boxtype((Fl_Boxtype)(firstFlatBox + i), drawing[i], inset, inset, 2 * inset, 2 * inset);
    registered = true;
    return firstFlatBox;
}
