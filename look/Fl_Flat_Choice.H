// A choice control that draws as one flat sunken field under the "flat" scheme:
// the selected item at the left, a small triangle pointing down at the right.
// Under that scheme it also opens its list itself, framed by the flat up box and
// filled FL_GRAY, whichever FLTK version is underneath.
// Under any other scheme it draws and behaves as Fl_Choice.
#pragma once

#include <FL/Fl_Choice.H>

class Fl_Flat_Choice : public Fl_Choice {
public:
    Fl_Flat_Choice(int x, int y, int w, int h, const char* label = nullptr) : Fl_Choice(x, y, w, h, label) {}

    int handle(int event) override;

protected:
    void draw() override;

private:
    int openList();
};
