// Themed message dialogs: one window with a message box, an icon box and three
// button slots (0 rightmost), laid out around the measured message text.
#include "look/fl_message_dialog.H"

#include "look/fl_scale.H"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace tq7 {

Fl_Font fl_message_font_ = FL_HELVETICA;
Fl_Fontsize fl_message_size_ = -1;
Fl_Color fl_message_text_color_ = FL_BLACK;
Fl_Color fl_message_window_color_ = FL_BACKGROUND_COLOR;
Fl_Color fl_message_button_color_[3] = {FL_BACKGROUND_COLOR, FL_BACKGROUND_COLOR, FL_BACKGROUND_COLOR};
Fl_Color fl_message_button_text_color_[3] = {FL_BLACK, FL_BLACK, FL_BLACK};
void (*fl_message_owned_)(Fl_Window* dialog, Fl_Window* owner) = nullptr;

namespace {

Fl_Window* message_form = nullptr;
Fl_Box* message = nullptr;
Fl_Box* icon = nullptr;
Fl_Button* button[3] = {nullptr, nullptr, nullptr};
const char* icon_label = "i";
bool running = false;
int result = 0;
// The formatted message text; the message box points into it while shown.
char buffer[1024];

// Ctrl+C copies the message, as the system's own message boxes do: a reason can
// then be pasted into a mail or a search.
class Fl_Message_Window : public Fl_Window {
public:
    Fl_Message_Window(int w, int h) : Fl_Window(w, h) {}
    int handle(int event) override
    {
        if (event == FL_SHORTCUT && (Fl::event_state() & FL_COMMAND) && Fl::event_key() == 'c' && message &&
            message->label()) {
            Fl::copy(message->label(), static_cast<int>(std::strlen(message->label())), 1);
            return 1;
        }
        return Fl_Window::handle(event);
    }
};

// Buttons carry their slot; the window's own callback (close box, Escape) carries 0.
void button_cb(Fl_Widget*, long slot)
{
    result = static_cast<int>(slot);
    message_form->hide();
}

void make_form()
{
    if (message_form) return;
    // The dialog is a top-level window of its own, never part of a window
    // that happens to be under construction.
    Fl_Group* previous = Fl_Group::current();
    Fl_Group::current(nullptr);
    // Every length is that of a 96 dpi screen, scaled for this one (fl_scaled).
    message_form = new Fl_Message_Window(fl_scaled(410), fl_scaled(103));
    message_form->color(fl_message_window_color_);
    message_form->callback(button_cb, 0L);
    message = new Fl_Box(fl_scaled(60), fl_scaled(25), fl_scaled(340), fl_scaled(20));
    message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    icon = new Fl_Box(fl_scaled(10), fl_scaled(10), fl_scaled(50), fl_scaled(50));
    icon->box(FL_THIN_UP_BOX);
    icon->labelfont(FL_TIMES_BOLD);
    icon->labelsize(fl_scaled(34));
    icon->color(FL_WHITE);
    icon->labelcolor(FL_BLUE);
    message_form->end();
    // Created right to left, added left to right so that focus moves rightwards.
    for (int b = 0, x = 310; b < 3; b++, x -= 100) {
        const int bx = fl_scaled(x), by = fl_scaled(70), bw = fl_scaled(90), bh = fl_scaled(23);
        if (b == 1)
            button[b] = new Fl_Return_Button(bx, by, bw, bh);
        else
            button[b] = new Fl_Button(bx, by, bw, bh);
        button[b]->labelsize(fl_scaled(FL_NORMAL_SIZE));
        button[b]->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
        button[b]->color(fl_message_button_color_[b]);
        button[b]->selection_color(fl_color_average(fl_message_button_color_[b], FL_BLACK, 0.67f));
        button[b]->labelcolor(fl_message_button_text_color_[b]);
        button[b]->callback(button_cb, static_cast<long>(b));
    }
    for (int b = 2; b >= 0; b--) message_form->add(button[b]);
    message_form->set_modal();
    Fl_Group::current(previous);
}

// The work area of the screen the dialog goes on: owner's, or the main screen's.
void work_area(Fl_Window* owner, int& sx, int& sy, int& sw, int& sh)
{
    if (owner)
        Fl::screen_work_area(sx, sy, sw, sh, owner->x() + owner->w() / 2, owner->y() + owner->h() / 2);
    else
        Fl::screen_work_area(sx, sy, sw, sh);
}

// The message text as drawn: a text too tall for the screen, cut (see fit_text).
std::string shown_text;

// Whether text, wrapped at width, is at most height tall.
bool fits(const std::string& text, int width, int height)
{
    int w = width, h = 0;
    fl_measure(text.c_str(), w, h);
    return h <= height;
}

// The message wrapped at width and, where it is still taller than height, cut
// at the last character that leaves room for an ellipsis (never inside a UTF-8
// sequence), so that the dialog and its buttons stay on the screen.
void fit_text(int width, int height)
{
    const std::string whole = shown_text;
    if (fits(whole, width, height)) return;
    const char* ellipsis = "\xE2\x80\xA6";
    size_t low = 0, high = whole.size();
    while (low + 1 < high) {  // the longest start that fits, ellipsis included
        const size_t mid = (low + high) / 2;
        if (fits(whole.substr(0, mid) + ellipsis, width, height)) low = mid; else high = mid;
    }
    while (low > 0 && (static_cast<unsigned char>(whole[low]) & 0xC0) == 0x80) low--;
    shown_text = whole.substr(0, low) + ellipsis;
}

// Sizes the window to the message and the shown buttons, and fixes that size;
// the text wraps where it is wider than owner's screen allows.
void resize_form(Fl_Window* owner)
{
    const int icon_size = fl_scaled(50);
    const int gap = fl_scaled(10);
    message_form->size(fl_scaled(410), fl_scaled(103));

    // Labels are measured in slot 0's font, as the toolkit's own dialog does.
    fl_font(button[0]->labelfont(), button[0]->labelsize());
    int button_w[3] = {0, 0, 0};
    int button_h[3] = {0, 0, 0};
    int row_h = fl_scaled(25);
    for (int i = 0; i < 3; i++) {
        if (!button[i]->visible()) continue;
        fl_measure(button[i]->label(), button_w[i], button_h[i]);
        button_w[i] += fl_scaled((i == 1) ? 50 : 30);  // room for the return arrow
        button_h[i] += gap;
        if (button_h[i] > row_h) row_h = button_h[i];
    }

    // Room for the text on the screen, the window manager's frame allowed for.
    int sx, sy, sw, sh;
    work_area(owner, sx, sy, sw, sh);
    const int frame = fl_scaled(40);
    const int text_room_w = sw - frame - (2 * gap + icon_size + 2 * gap);
    const int text_room_h = sh - frame - (row_h + 4 * gap);

    fl_font(message->labelfont(), message->labelsize());
    int message_w = 0, message_h = 0;
    fl_measure(message->label(), message_w, message_h);
    if (message_w > text_room_w || message_h > text_room_h) {
        shown_text = message->label();
        fit_text(text_room_w, text_room_h);
        message->label(shown_text.c_str());
        message_w = text_room_w;
        message_h = 0;
        fl_measure(message->label(), message_w, message_h);
        message_w = text_room_w;
    }
    message_w += gap;
    message_h += gap;
    if (message_w < fl_scaled(340)) message_w = fl_scaled(340);
    if (message_h < fl_scaled(30)) message_h = fl_scaled(30);

    int content_w = message_w + gap + icon_size;
    const int buttons_w = button_w[0] + button_w[1] + button_w[2] - gap;
    if (buttons_w > content_w) content_w = buttons_w;
    message_w = content_w - gap - icon_size;

    const int w = content_w + 2 * gap;
    const int h = message_h + row_h + 3 * gap;
    message_form->size(w, h);
    message_form->size_range(w, h, w, h);

    message->resize(2 * gap + icon_size, gap, message_w, message_h);
    icon->resize(gap, gap, icon_size, icon_size);
    icon->labelsize(icon_size - gap);

    for (int x = w, i = 0; i < 3; i++) {
        if (!button_w[i]) continue;
        x -= button_w[i];
        button[i]->resize(x, h - gap - row_h, button_w[i] - gap, row_h);
    }
}

// The program's top-level window the dialog belongs to: the frontmost one shown,
// not a menu or tooltip (override-redirect), nor the dialog itself.
Fl_Window* owner_window()
{
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w != message_form && !w->parent() && w->visible() && !w->override())
            return w;
    return nullptr;
}

// Centred over owner (or the screen, without one), and wholly inside the work
// area of owner's screen.
void place_over(Fl_Window* owner)
{
    const int w = message_form->w(), h = message_form->h();
    int sx, sy, sw, sh;
    work_area(owner, sx, sy, sw, sh);
    int x = sx + (sw - w) / 2, y = sy + (sh - h) / 2;
    if (owner) {
        x = owner->x() + owner->w() / 2 - w / 2;
        y = owner->y() + owner->h() / 2 - h / 2;
    }
    if (x > sx + sw - w) x = sx + sw - w;
    if (y > sy + sh - h) y = sy + sh - h;
    if (x < sx) x = sx;
    if (y < sy) y = sy;
    message_form->position(x, y);
}

// Shows the dialog with the given button labels (nullptr hides a slot) and
// runs the event loop until it is closed; returns the closing slot.
int innards(const char* glyph, const char* format, va_list args, const char* b0, const char* b1, const char* b2)
{
    if (running) return 0;
    icon_label = glyph;
    Fl::pushed(nullptr);  // a widget being dragged lets go
    running = true;
    // Taking the focus and showing the window reset the current group; a window being
    // built around the call keeps it.
    Fl_Group* current_group = Fl_Group::current();

    make_form();
    message_form->size(fl_scaled(410), fl_scaled(103));
    if (!std::strcmp(format, "%s")) {
        message->label(va_arg(args, const char*));
    } else {
        std::vsnprintf(buffer, sizeof buffer, format, args);
        message->label(buffer);
    }
    message->labelfont(fl_message_font_);
    message->labelsize(fl_scaled(fl_message_size_ == -1 ? FL_NORMAL_SIZE : fl_message_size_));
    message->labelcolor(fl_message_text_color_);

    const char* labels[3] = {b0, b1, b2};
    for (int i = 0; i < 3; i++) {
        if (labels[i]) {
            button[i]->label(labels[i]);
            button[i]->labelfont(message->labelfont());
            button[i]->labelsize(message->labelsize());
            button[i]->show();
        } else {
            button[i]->hide();
        }
    }

    const char* previous_icon_label = icon->label();
    if (!previous_icon_label) icon->label(icon_label);

    Fl_Window* owner = owner_window();
    resize_form(owner);

    if (button[1]->visible()) button[1]->take_focus();
    place_over(owner);

    // A pointer grab (an open menu) would take the dialog's events.
    Fl_Window* grab = Fl::grab();
    if (grab) Fl::grab(nullptr);
    message_form->show();
    if (fl_message_owned_) fl_message_owned_(message_form, owner);
    Fl_Group::current(current_group);
    while (message_form->shown()) Fl::wait();
    if (grab) Fl::grab(grab);

    icon->label(previous_icon_label);
    message_form->label(nullptr);
    running = false;
    return result;
}

}  // namespace

void fl_message_title(const char* title)
{
    make_form();
    message_form->copy_label(title);
}

void fl_message(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    innards("i", format, args, nullptr, ::fl_close, nullptr);
    va_end(args);
}

void fl_alert(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    innards("!", format, args, nullptr, ::fl_close, nullptr);
    va_end(args);
}

int fl_message_with(const char* other, const char* other_tip, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    make_form();
    button[2]->copy_tooltip(other_tip);
    const int slot = innards("i", format, args, nullptr, ::fl_close, other);
    button[2]->copy_tooltip(nullptr);
    va_end(args);
    return slot;
}

Fl_Window* fl_message_dialog_window() { return message_form; }

int fl_message_dialog_result() { return result; }

}  // namespace tq7
