// Themed message dialogs: one modal dialog, built on first use and reused,
// that honours the colour settings below. It lives beside the toolkit's own
// fl_message, fl_alert and fl_message_title, which ignore these colours.
// Callers assign the settings directly; the window and button colours are
// read once, when the dialog is created, the font, size and text colour at
// every show.
#pragma once

#include <FL/Enumerations.H>
#include <FL/fl_ask.H>  // __fl_attr

class Fl_Window;

namespace tq7 {

extern Fl_Font fl_message_font_;             // message text and button labels
extern Fl_Fontsize fl_message_size_;         // the same; -1 is FL_NORMAL_SIZE
extern Fl_Color fl_message_text_color_;      // message text
extern Fl_Color fl_message_window_color_;    // dialog background; read at creation
extern Fl_Color fl_message_button_color_[3];       // by slot, 0 rightmost; read at creation
extern Fl_Color fl_message_button_text_color_[3];  // by slot; read at creation
// Called right after the dialog is shown, with the program's window it is centred
// over (nullptr when none is shown); nullptr calls nothing. Read at every show.
extern void (*fl_message_owned_)(Fl_Window* dialog, Fl_Window* owner);

// The title of the next dialog (copied); cleared when that dialog closes.
void fl_message_title(const char* title);
// An information ("i") or alert ("!") dialog with one "Close" button; returns once closed.
// A call while a dialog is up returns at once and shows nothing.
void fl_message(const char* format, ...) __fl_attr((__format__(__printf__, 1, 2)));
void fl_alert(const char* format, ...) __fl_attr((__format__(__printf__, 1, 2)));
// An information dialog with "Close" in slot 1 and other in slot 2, at its left,
// with the tooltip other_tip (nullptr: none); returns the slot that closed it (2
// for other, 0 for the close box or Escape), or 0 at once while a dialog is up.
int fl_message_with(const char* other, const char* other_tip, const char* format, ...)
    __fl_attr((__format__(__printf__, 3, 4)));

// For tests: the dialog window, nullptr before the first use. Its children, in
// order: the message box, the icon box, then the button slots 2, 1 and 0.
Fl_Window* fl_message_dialog_window();
// For tests: the slot of the button that closed the last dialog, 0 when the
// window itself was closed (close box or Escape).
int fl_message_dialog_result();

}  // namespace tq7
