// The configuration window's twelve widgets in their sizes, colours and fonts, built as a
// plain toolkit program does it (the toolkit's own start-up, scheme and choice): what any
// program showing this window costs.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include "tq7version.h"
#include "ui/layout.h"
#include "ui/theme.h"

namespace {

void styled(Fl_Widget* widget)
{
    widget->labelfont(theme::interfaceFont);
    widget->labelsize(theme::labelSize);
    widget->labelcolor(theme::labelColor);
}

// The new widget joins the window whose group is open at that moment. The window then owns it and
// deletes it, which is why nothing here keeps or frees the pointer.
void input(int x, int y, const char* label, const char* value)
{
    Fl_Input* input = new Fl_Input(x, y, layout::inputWidth, layout::rowHeight, label);
    input->box(FL_THIN_UP_BOX);
    input->color(theme::fieldColor);
    styled(input);
    input->textfont(theme::fieldFont);
    input->textsize(theme::labelSize);
    input->textcolor(theme::fieldTextColor);
    input->type(FL_INT_INPUT);
    input->value(value);
}

// Button is the widget class to create, here Fl_Button or Fl_Check_Button; both take the same
// constructor arguments and settings.
template <class Button>
void button(int x, int y, int w, const char* label)
{
    Button* button = new Button(x, y, w, layout::rowHeight, label);
    // The second colour is the selection colour: the face of a pressed button, or the mark of a
    // check button.
    button->color(theme::windowColor, theme::fieldColor);
    styled(button);
    button->clear_visible_focus();
}

}  // namespace

int main()
{
    Fl::set_font(theme::interfaceFont, "Segoe UI");
    Fl_Double_Window window(layout::windowWidth, layout::windowHeight, "Tessaran Q7 configurator v" TQ7_VERSION_TEXT);
    window.color(theme::windowColor);
    styled(&window);
    // The rows of controls start at y 5, 30, 55 and 80, so 25 apart.
    input(55, 5, "Year:", "2026");
    input(155, 5, "Month:", "12");
    input(255, 5, "Day:", "22");
    // In a label "&n" makes n the shortcut and underlines it, while "&&" shows a single ampersand.
    button<Fl_Button>(310, 5, 180, "Set &now ( date && time )");
    input(55, 30, "Hour:", "5");
    input(155, 30, "Minute:", "30");
    button<Fl_Check_Button>(55, 55, 130, "Show date && time");
    button<Fl_Check_Button>(190, 55, 130, "Do loop record");
    button<Fl_Check_Button>(325, 55, 130, "Motion detection");
    // Set by hand instead of through styled(), so the label keeps the toolkit's default font while
    // the text inside uses interfaceFont.
    Fl_Choice* choice = new Fl_Choice(105, 80, 100, 20, "Resolution:");
    choice->color(theme::windowColor);
    choice->labelsize(theme::labelSize);
    choice->labelcolor(theme::labelColor);
    choice->textfont(theme::interfaceFont);
    choice->textsize(theme::labelSize);
    choice->textcolor(theme::fieldTextColor);
    choice->add("1080p");
    choice->add("720p");
    // Items count from 0 in the order they were added, so this selects "1080p".
    choice->value(0);
    button<Fl_Button>(310, 30, 180, "Write(&Save) to file");
    Fl_Box* footer = new Fl_Box(5, 100, 490, 20, "tq7conf - an independent configurator for the Tessaran Q7 recorder");
    styled(footer);
    // Without FL_ALIGN_INSIDE the label would be placed outside the box, to its right.
    footer->align(FL_ALIGN_INSIDE | FL_ALIGN_RIGHT);
    // Closes the group that the window's constructor opened; a widget made after this would not
    // join the window.
    window.end();
    window.show();
    return Fl::run();
}
