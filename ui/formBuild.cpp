// The window's build: a running cursor over the rows of ui/layout.h.
#include "look/Fl_Flat_Choice.H"
#include "look/fl_message_dialog.H"
#include "look/fl_scale.H"
#include "platform/texts.h"
#include "ui/formWidgets.h"
#include "ui/formWindow.h"
#include "ui/layout.h"
#include "ui/theme.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

namespace {

using namespace layout;

// What the keyboard does at each control, shown as its tooltip.
const char* const inputKeys = trNoop("Tab: next, Shift+Tab: back, Return: write");
const char* const checkKeys = trNoop("Space: on or off");
const char* const choiceKeys = trNoop("Space: open the list, Up and Down: move, Return: pick");
// TRANSLATORS: the key of the letter after "&" in "Set &now ( date && time )".
const char* const setNowKeys = trNoop("Alt+N");
// TRANSLATORS: Alt+F is the key of the letter after "&" in "&Folder…".
const char* const folderKeys = trNoop("Choose the folder to write time.txt into (Alt+F)");

struct Builder {
    Fl_Window* window;
    Fl_Callback* callback;
    void* data;

    // Every widget takes its label style from the window, so the window's values restyle them all.
    void labelLikeWindow(Fl_Widget* widget) const
    {
        widget->labelfont(window->labelfont());
        widget->labelsize(window->labelsize());
        widget->labelcolor(window->labelcolor());
    }

    Fl_Input* input(int x, int y, const char* label, int maximumSize) const
    {
        Fl_Input* input = new Fl_Input(x, y, inputWidth, rowHeight, label);
        input->box(FL_THIN_UP_BOX);
        input->color(theme::fieldColor);
        labelLikeWindow(input);
        input->textfont(theme::fieldFont);
        input->textsize(window->labelsize());
        input->textcolor(theme::fieldTextColor);
        input->type(FL_INT_INPUT);
        input->maximum_size(maximumSize);
        input->tooltip(tr(inputKeys));
        // Called at each key typed and whenever the field is left, changed or not.
        input->when(FL_WHEN_CHANGED | FL_WHEN_RELEASE_ALWAYS);
        input->callback(callback, data);
        return input;
    }

    // Buttons and check buttons are styled alike; the tooltip names the key that works them.
    template <class Button>
    Button* button(int x, int y, int w, const char* label, const char* keys) const
    {
        Button* button = new Button(x, y, w, rowHeight, label);
        button->color(window->color(), theme::fieldColor);
        labelLikeWindow(button);
        if (keys)
            button->tooltip(tr(keys));
        button->callback(callback, data);
        return button;
    }

    Fl_Choice* choice(int x, int y) const
    {
        Fl_Flat_Choice* choice = new Fl_Flat_Choice(x, y, choiceWidth, rowHeight, tr("Resolution:"));
        choice->box(FL_NO_BOX);
        choice->color(window->color());
        choice->labelsize(window->labelsize());  // the label font stays the toolkit's default
        choice->labelcolor(window->labelcolor());
        choice->textfont(window->labelfont());
        choice->textsize(window->labelsize());
        choice->textcolor(theme::fieldTextColor);
        choice->when(FL_WHEN_CHANGED);
        choice->add("1080p");
        choice->add("720p");
        choice->value(0);
        choice->tooltip(tr(choiceKeys));
        choice->callback(callback, data);
        return choice;
    }

    Fl_Box* line(int x, int y, int w) const
    {
        Fl_Box* box = new Fl_Box(x, y, w, rowHeight);
        box->color(window->color());
        labelLikeWindow(box);
        box->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        return box;
    }
};

void styleWindow(Fl_Window* window)
{
    window->color(theme::windowColor);
    window->labelfont(theme::interfaceFont);
    window->labelsize(theme::labelSize);
    window->labelcolor(theme::labelColor);
    // The dialogs look like the window: Close in slot 1, a second choice in slot 2.
    tq7::fl_message_size_ = window->labelsize();
    tq7::fl_message_window_color_ = window->color();
    tq7::fl_message_text_color_ = window->labelcolor();
    for (int slot = 0; slot < 3; ++slot) {
        tq7::fl_message_button_color_[slot] = window->color();
        tq7::fl_message_button_text_color_[slot] = window->labelcolor();
    }
}

void buildDateAndTime(const Builder& b, FormWidgets& f)
{
    int y = margin;
    int x = margin + labelGutter;
    f.inputYear = b.input(x, y, tr("Year:"), 4);
    x += inputWidth + labelGutter;
    f.inputMonth = b.input(x, y, tr("Month:"), 2);
    x += inputWidth + labelGutter;
    f.inputDay = b.input(x, y, tr("Day:"), 2);
    x += inputWidth + margin;
    f.buttonSetNow = b.button<Fl_Button>(x, y, buttonWidth, tr("Set &now ( date && time )"), setNowKeys);

    y += rowStep;
    x = margin + labelGutter;
    f.inputHour = b.input(x, y, tr("Hour:"), 2);
    x += inputWidth + labelGutter;
    f.inputMinute = b.input(x, y, tr("Minute:"), 2);
}

void buildOptions(const Builder& b, FormWidgets& f)
{
    int y = margin + 2 * rowStep;
    int x = margin + labelGutter;
    f.checkShowDateTime = b.button<Fl_Check_Button>(x, y, checkWidth, tr("Show date && time"), checkKeys);
    x += checkWidth + margin;
    f.checkLoopRecord = b.button<Fl_Check_Button>(x, y, checkWidth, tr("Do loop record"), checkKeys);
    x += checkWidth + margin;
    f.checkMotion = b.button<Fl_Check_Button>(x, y, checkWidth, tr("Motion detection"), checkKeys);

    y += rowStep;
    f.choiceResolution = b.choice(margin + choiceGutter, y);
    // Write's tooltip names the file; it is set with the folder.
    f.buttonWrite = b.button<Fl_Button>(f.buttonSetNow->x(), f.buttonSetNow->y() + f.buttonSetNow->h() + margin,
                                        f.buttonSetNow->w(), tr("Write(&Save) to file"), nullptr);
    x = f.choiceResolution->x() + choiceWidth + margin;
    f.boxNote = b.line(x, y, b.window->w() - margin - x);
}

// The footer line: the folder chooser's button, then the folder that Write writes into.
void buildFooter(const Builder& b, FormWidgets& f)
{
    const int y = b.window->h() - rowHeight;
    const int x = margin + folderButtonWidth + margin;
    f.boxFooter = b.line(x, y, b.window->w() - margin - x);
    f.buttonFolder = b.button<Fl_Button>(margin, y, folderButtonWidth, tr("&Folder\xE2\x80\xA6"), folderKeys);
}

}  // namespace

FormWidgets buildForm(const char* title, Fl_Callback* callback, void* data)
{
    FormWidgets f;
    f.window = new FormWindow(windowWidth, windowHeight, title);
    styleWindow(f.window);
    const Builder b{f.window, callback, data};
    f.window->begin();
    buildDateAndTime(b, f);
    buildOptions(b, f);
    buildFooter(b, f);
    f.window->end();
    f.window->returnButton = f.buttonWrite;
    f.window->callback(callback, data);
    fl_scale_window(f.window);  // laid out for 96 dpi; widgets added above are scaled with the rest
    f.window->show();
    return f;
}
