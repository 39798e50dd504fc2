#include "ui/formWindow.h"

#include "look/Fl_Flat_Choice.H"
#include "look/fl_focus_mark.H"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/fl_utf8.h>

namespace {

bool isReturn()
{
    const int key = Fl::event_key();
    return (key == FL_Enter || key == FL_KP_Enter) && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META));
}

// Alt with the letter after "&" in label, in either case, as typed or as the key.
bool isLabelKey(const char* label)
{
    const unsigned letter = fl_tolower(Fl_Widget::label_shortcut(label));
    if (!letter || !(Fl::event_state() & FL_ALT) || (Fl::event_state() & (FL_CTRL | FL_META)))
        return false;
    const char* text = Fl::event_text();
    const unsigned typed = Fl::event_length() > 0 ? fl_tolower(fl_utf8decode(text, text + Fl::event_length(), nullptr)) : 0;
    return typed == letter || static_cast<unsigned>(Fl::event_key()) == letter;
}

}  // namespace

int FormWindow::handle(int event)
{
    // Before the group sees it: Fl_Group turns a Return that no child takes into
    // a move of the focus.
    if (event == FL_SHORTCUT && isReturn() && returnButton) {
        if (returnButton->active_r())
            returnButton->do_callback();
        return 1;
    }
    if (event == FL_SHORTCUT && keyLabel && keyPressed && isLabelKey(keyLabel) && keyPressed())
        return 1;
    Fl_Widget_Tracker self(this);
    Fl_Widget* before = Fl::focus();
    Fl_Widget_Tracker beforeAlive(before);
    const int used = Fl_Double_Window::handle(event);
    if (!self.exists())
        return used;
    // A button pressed by mouse or shortcut takes the focus in the toolkit; here
    // the typing goes on where it was. Only a text field is focused by a click.
    Fl_Widget* now = Fl::focus();
    if ((event == FL_PUSH || event == FL_SHORTCUT) && now != before && before && beforeAlive.exists() &&
        contains(before) && !dynamic_cast<Fl_Input_*>(now))
        before->take_focus();
    if (Fl::focus() != marked)
        redraw();  // the mark moves: the old one is drawn over
    return used;
}

void FormWindow::draw()
{
    // The toolkit's dotted rectangle gives way to the mark, drawn over all children.
    const int dotted = Fl::visible_focus();
    Fl::visible_focus(0);
    Fl_Double_Window::draw();
    Fl::visible_focus(dotted);

    marked = Fl::focus();
    // The choice marks its focus itself, inside its field.
    if (marked && marked != this && contains(marked) && marked->visible_r() && !dynamic_cast<Fl_Flat_Choice*>(marked))
        fl_draw_focus_mark(marked->x(), marked->y(), marked->w(), marked->h(), marked->labelcolor());
}
