// The configuration window's widgets, built and styled in the dark look. The
// window owns them; these are views of them, valid until it is emptied.
#pragma once

#include <FL/Fl_Widget.H>  // Fl_Callback

#include <array>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Input;
class Fl_Widget;
class FormWindow;

struct FormWidgets {
    FormWindow* window = nullptr;
    Fl_Input* inputYear = nullptr;
    Fl_Input* inputMonth = nullptr;
    Fl_Input* inputDay = nullptr;
    Fl_Button* buttonSetNow = nullptr;
    Fl_Input* inputHour = nullptr;
    Fl_Input* inputMinute = nullptr;
    Fl_Check_Button* checkShowDateTime = nullptr;
    Fl_Check_Button* checkLoopRecord = nullptr;
    Fl_Check_Button* checkMotion = nullptr;
    Fl_Choice* choiceResolution = nullptr;
    Fl_Button* buttonWrite = nullptr;
    Fl_Box* boxNote = nullptr;    // where the date and time come from, beside the choice
    Fl_Box* boxFooter = nullptr;  // the folder written into
    Fl_Button* buttonFolder = nullptr;

    // The five inputs in the order of the range rules' fields: year to minute.
    std::array<Fl_Input*, 5> dateTimeInputs() const
    {
        return {inputYear, inputMonth, inputDay, inputHour, inputMinute};
    }
};

// Builds the window titled title with its widgets, each control calling
// callback with data, and shows it; laid out for 96 dpi and scaled.
FormWidgets buildForm(const char* title, Fl_Callback* callback, void* data);
