// A choice control that draws as one flat sunken field under the "flat" scheme.
#pragma once

#include <FL/Fl_Choice.H>

class Fl_Flat_Choice : public Fl_Choice {
public:
    Fl_Flat_Choice(int x, int y, int w, int h, const char* label = nullptr) : Fl_Choice(x, y, w, h, label) {}
};
