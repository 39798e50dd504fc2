// The configuration window as a keyboard user meets it: Tab reaches every
// control in child order, the focused one carries the flat look's focus mark,
// a click or a shortcut leaves the keyboard focus where it was, and Return
// anywhere presses one button.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <functional>

class FormWindow : public Fl_Double_Window {
public:
    FormWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}

    // Pressed by Return and keypad Enter that no control takes, while it is active.
    Fl_Widget* returnButton = nullptr;
    // Called for Alt and the letter after "&" in keyLabel that no control takes;
    // true when it acted.
    const char* keyLabel = nullptr;
    std::function<bool()> keyPressed;

    int handle(int event) override;

protected:
    void draw() override;

private:
    Fl_Widget* marked = nullptr;  // the focus when the mark was last drawn
};
