/*
 * Shows the cards in a modal list and returns the folder of the one picked, or an empty string if
 * the user cancels. chooseCard builds the window and runs the event loop itself until that window
 * is hidden. The callbacks share a ListDialog on its stack, where take stores the choice before it
 * hides the window.
 */
#include "ui/cardList.h"

#include "look/fl_scale.H"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <cstdio>

namespace {

struct ListDialog {
    Fl_Window* window = nullptr;
    Fl_Hold_Browser* list = nullptr;
    Fl_Return_Button* ok = nullptr;
    const std::vector<platform::CardDetails>* cards = nullptr;
    std::string picked;

    void take()
    {
        // Browser rows count from 1 and 0 means none is selected, so row 1 is the first card; with
        // none the dialog stays open.
        const int row = list->value();
        if (row < 1)
            return;
        picked = (*cards)[row - 1].folder;
        window->hide();
    }
};

void listChanged(Fl_Widget*, void* data)
{
    ListDialog* dialog = static_cast<ListDialog*>(data);
    if (dialog->list->value() > 0)
        dialog->ok->activate();
    else
        dialog->ok->deactivate();
    // A plain selection comes here too, so only Enter or the release of a double click takes the
    // card; event_clicks is 0 for a single click.
    const bool enter = Fl::event() == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
    if (enter || (Fl::event() == FL_RELEASE && Fl::event_clicks()))
        dialog->take();
}

void okPressed(Fl_Widget*, void* data) { static_cast<ListDialog*>(data)->take(); }

void cancelled(Fl_Widget*, void* data) { static_cast<ListDialog*>(data)->window->hide(); }

// The program's window, which the list is centred over.
Fl_Window* ownerWindow(const Fl_Window* self)
{
    // Passes over the list itself, subwindows, hidden windows and override ones such as menus and
    // tooltips.
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w != self && !w->parent() && w->visible() && !w->override())
            return w;
    return nullptr;
}

template <class Button>
Button* button(int x, int y, const char* label)
{
    Button* b = new Button(x, y, 90, 23, label);
    b->color(theme::windowColor, theme::fieldColor);
    b->labelfont(theme::interfaceFont);
    b->labelsize(theme::labelSize);
    b->labelcolor(theme::labelColor);
    return b;
}

}  // namespace

std::string cardRow(const platform::CardDetails& card)
{
    std::string size;
    // Units are decimal: 32000000000 bytes give "32.0 GB" and 512000000 give "512 MB". A size of 0
    // leaves its column empty, but both tabs stay, so the file system keeps its place.
    if (card.size > 0) {
        const double gigabytes = card.size / 1e9;
        char text[32];
        if (gigabytes >= 1)
            std::snprintf(text, sizeof text, "%.1f GB", gigabytes);
        else
            std::snprintf(text, sizeof text, "%.0f MB", card.size / 1e6);
        size = text;
    }
    return card.label + "\t" + size + "\t" + card.fileSystem;
}

std::string chooseCard(const std::vector<platform::CardDetails>& cards, const char* title)
{
    ListDialog dialog;
    dialog.cards = &cards;
    // Two cards give a list 2 * 20 + 6 = 46 high in a window of 99, before scaling; from six cards
    // on the list stays at 126 and scrolls.
    const int rowHeight = 20, rows = cards.size() < 6 ? static_cast<int>(cards.size()) : 6;
    const int listHeight = rows * rowHeight + 6;
    Fl_Group* current = Fl_Group::current();
    // With no current group the new window is top-level instead of a child of whatever group was
    // being built.
    Fl_Group::current(nullptr);
    Fl_Window window(380, listHeight + 53, title);
    dialog.window = &window;
    window.color(theme::windowColor);
    window.callback(cancelled, &dialog);  // Escape and the close box
    dialog.list = new Fl_Hold_Browser(10, 10, 360, listHeight);
    dialog.list->color(theme::fieldColor, theme::windowColor);
    dialog.list->box(FL_THIN_UP_BOX);
    dialog.list->textfont(theme::interfaceFont);
    dialog.list->textsize(theme::labelSize);
    dialog.list->textcolor(theme::fieldTextColor);
    // The browser keeps this pointer and does not copy the widths, so the array is static; the 0
    // ends it.
    static int columns[] = {200, 90, 0};
    dialog.list->column_widths(columns);
    dialog.list->column_char('\t');
    dialog.list->format_char(0);  // a card's name is shown as it is, "@" and all
    for (const platform::CardDetails& card : cards)
        dialog.list->add(cardRow(card).c_str());
    // Enter must reach listChanged even when the selection has not changed.
    dialog.list->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    dialog.list->callback(listChanged, &dialog);
    dialog.ok = button<Fl_Return_Button>(180, listHeight + 20, fl_ok);
    dialog.ok->callback(okPressed, &dialog);
    dialog.ok->deactivate();  // until a card is picked
    Fl_Button* cancel = button<Fl_Button>(280, listHeight + 20, fl_cancel);
    cancel->callback(cancelled, &dialog);
    window.end();
    window.set_modal();
    fl_scale_window(&window);
    if (Fl_Window* owner = ownerWindow(&window))
        window.position(owner->x() + (owner->w() - window.w()) / 2, owner->y() + (owner->h() - window.h()) / 2);
    Fl_Group::current(current);
    window.show();
    dialog.list->take_focus();
    while (window.shown())
        Fl::wait();
    return dialog.picked;
}
