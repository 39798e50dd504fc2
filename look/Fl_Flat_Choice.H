// A choice control that draws as one flat sunken field under the "flat" scheme:
// the selected item at the left, a small triangle pointing down at the right.
// Under any other scheme it draws as Fl_Choice.
#pragma once

#include <FL/Fl_Choice.H>

class Fl_Flat_Choice : public Fl_Choice {
public:
    Fl_Flat_Choice(int x, int y, int w, int h, const char* label = nullptr) : Fl_Choice(x, y, w, h, label) {}

protected:
    void draw() override;
};
