// Themed message dialogs: the toolkit's fl_message, fl_alert and
// fl_message_title contract, in a dialog that honours the colour settings
// below. Callers assign the settings directly before the first dialog.
#pragma once

#include <FL/Enumerations.H>
#include <FL/fl_ask.H>  // __fl_attr

namespace tq7 {

extern Fl_Font fl_message_font_;             // read at every show
extern Fl_Fontsize fl_message_size_;         // read at every show; -1 is FL_NORMAL_SIZE
extern Fl_Color fl_message_text_color_;      // read at every show
extern Fl_Color fl_message_window_color_;    // read once, when the dialog is created
extern Fl_Color fl_message_button_color_[3];       // by slot, 0 rightmost; read at creation
extern Fl_Color fl_message_button_text_color_[3];  // by slot; read at creation

void fl_message_title(const char* title);
void fl_message(const char* format, ...) __fl_attr((__format__(__printf__, 1, 2)));
void fl_alert(const char* format, ...) __fl_attr((__format__(__printf__, 1, 2)));

}  // namespace tq7
