// The "flat" scheme: eight flat box types and the scheme selector that knows them.
#pragma once

#include <FL/Enumerations.H>

// Registers the eight flat box types on first use and returns the number of the
// first one. The names below stand for this call, like FLTK's own scheme types.
Fl_Boxtype fl_define_FL_FLATSCHEME_UP_BOX();
#define FL_FLATSCHEME_UP_BOX fl_define_FL_FLATSCHEME_UP_BOX()
#define FL_FLATSCHEME_DOWN_BOX (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 1)
#define FL_FLATSCHEME_UP_FRAME (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 2)
#define FL_FLATSCHEME_DOWN_FRAME (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 3)
#define FL_FLATSCHEME_THIN_UP_BOX (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 4)
#define FL_FLATSCHEME_THIN_DOWN_BOX (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 5)
#define FL_FLATSCHEME_ROUND_UP_BOX (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 6)
#define FL_FLATSCHEME_ROUND_DOWN_BOX (Fl_Boxtype)(fl_define_FL_FLATSCHEME_UP_BOX() + 7)

// Fl::scheme's contract, with "flat" among the names. Returns 1 once applied.
int fl_select_scheme(const char* name);

// Non-zero while "flat" is the selected scheme.
int fl_is_flat_scheme();
