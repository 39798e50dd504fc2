// The flat look's mark of the keyboard focus: a thin solid outline in the
// control's label colour, in place of the toolkit's dotted rectangle.
#pragma once

#include <FL/Enumerations.H>

// Outlines x, y, w, h in c with the look's line width (one pixel at 96 dpi),
// leaving the drawing colour as it was.
void fl_draw_focus_mark(int x, int y, int w, int h, Fl_Color c);
