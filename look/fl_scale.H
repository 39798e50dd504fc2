// The size of the look on this screen. Everything is laid out in pixels of a
// 96 dpi screen; on a denser one the look and the windows draw larger by this
// factor. Start-up assigns it once, before the scheme is selected and the first
// window is built; FLTK 1.4 scales by itself, so there it stays 1.
#pragma once

class Fl_Window;

extern float fl_scale_;

// A length of the 96 dpi layout on this screen, rounded to whole pixels.
int fl_scaled(int pixels);

// fl_rect with the look's line width (the factor rounded, at least one pixel),
// drawn inwards: the outermost rows and columns of x, y, w, h in the current
// colour; all of it when that is thinner than two lines. Nothing when w or h is
// 0 or less.
void fl_scaled_rect(int x, int y, int w, int h);

// Scales a window laid out at 96 dpi, before it is shown: its size, and every
// widget in it, nested ones too: place and size (by their edges, so that
// neighbours stay as far apart), label size and text size.
void fl_scale_window(Fl_Window* window);
