// Placeholder until the themed dialog lands: forwards to the toolkit's dialogs.
#include "look/fl_message_dialog.H"

#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>

namespace tq7 {

Fl_Font fl_message_font_ = FL_HELVETICA;
Fl_Fontsize fl_message_size_ = -1;
Fl_Color fl_message_text_color_ = FL_BLACK;
Fl_Color fl_message_window_color_ = FL_BACKGROUND_COLOR;
Fl_Color fl_message_button_color_[3] = {FL_BACKGROUND_COLOR, FL_BACKGROUND_COLOR, FL_BACKGROUND_COLOR};
Fl_Color fl_message_button_text_color_[3] = {FL_BLACK, FL_BLACK, FL_BLACK};

void fl_message_title(const char* title) { ::fl_message_title(title); }

void fl_message(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ::fl_message("%s", text);
}

void fl_alert(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ::fl_alert("%s", text);
}

}  // namespace tq7
