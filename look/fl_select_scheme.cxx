// Placeholder until the flat scheme lands: hands every name to the toolkit.
#include "look/fl_flat.H"

#include <FL/Fl.H>

int fl_select_scheme(const char* name) { return Fl::scheme(name); }

int fl_is_flat_scheme() { return 0; }

Fl_Boxtype fl_define_FL_FLATSCHEME_UP_BOX() { return FL_UP_BOX; }
