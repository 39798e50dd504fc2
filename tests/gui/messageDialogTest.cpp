// The themed message dialog on a real screen: its layout, titles, the ways to
// close it, the settings it reads and when, and the colours it draws.
// The dialog runs its own event loop, so each test drives it from a timeout
// that fires once the dialog is on screen; xdotool plays the user.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with it

#include "look/fl_message_dialog.H"
#include "screenPixels.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// SystemLook hands these to the dialog. Some pixel checks below repeat them as numbers, 51 for the
// window and ff aa 88 for the text, and have to follow a change of the theme.
const Fl_Color dialogText = theme::labelColor;
const Fl_Color dialogWindow = theme::windowColor;

// The look that start-up and the window build assign before any dialog.
class SystemLook : public ::testing::Environment {
public:
    // Runs once before the first test, and again by hand at the end of the test that restyles the
    // dialog. The window and button colours count only if they are set before the dialog is
    // created.
    void SetUp() override
    {
        // The tests measure text and use fl_display directly, some of them before any window is
        // shown, so the connection has to be open by now.
        fl_open_display();
        Fl::set_font(FL_FREE_FONT, "Segoe UI");
        tq7::fl_message_font_ = FL_FREE_FONT;
        tq7::fl_message_size_ = 12;
        tq7::fl_message_window_color_ = dialogWindow;
        tq7::fl_message_text_color_ = dialogText;
        tq7::fl_message_button_color_[0] = tq7::fl_message_button_color_[1] = dialogWindow;
        tq7::fl_message_button_text_color_[0] = tq7::fl_message_button_text_color_[1] = dialogText;
    }
};
::testing::Environment* const systemLook = ::testing::AddGlobalTestEnvironment(new SystemLook);

// Null until the first call into the dialog module creates the window, after which it stays the
// same window. The helpers below do not check for null.
Fl_Window* dialog() { return tq7::fl_message_dialog_window(); }
// The children are the message, the icon and then the buttons of slots 2, 1 and 0, at indices 2, 3
// and 4. The casts rely on that order unchecked; the first test pins the count at five.
Fl_Box* messageBox() { return static_cast<Fl_Box*>(dialog()->child(0)); }
Fl_Box* iconBox() { return static_cast<Fl_Box*>(dialog()->child(1)); }
// Slots are numbered from the right and added left to right.
Fl_Button* slot(int i) { return static_cast<Fl_Button*>(dialog()->child(4 - i)); }

// A failed assertion here leaves only this function. The test carries on and the failure is
// recorded with the command.
void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// Returns what the command writes to its standard output, or an empty string if the pipe cannot be
// opened. Its exit status is not looked at.
std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe)) text += chunk;
        pclose(pipe);
    }
    return text;
}

// Takes screen coordinates; callers add the dialog's position to a widget's, which is relative to
// the dialog.
void movePointer(int x, int y) { run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)); }

// Shared by drive, tick and watchdog. It lives on drive's stack, so both timeouts must be gone
// before drive returns.
struct Driver {
    std::function<void()> whileUp;
    // Counts only the ticks at which the dialog was up, because the conditions before the
    // increment end the test early otherwise.
    int settleTicks = 0;
    bool ran = false;
    bool stuck = false;
};

void tick(void* data)
{
    auto* driver = static_cast<Driver*>(data);
    Fl_Window* window = dialog();
    // The tenth tick with the dialog on screen goes through, about 0.2 s after it came up. Until
    // then the timeout sets itself again, also while no dialog has been created.
    if (!window || !window->shown() || !window->visible() || ++driver->settleTicks < 10) {
        Fl::repeat_timeout(0.02, tick, data);
        return;
    }
    Fl::flush();
    // Waits until the X server has worked through the drawing, so that pixel reads and xdotool
    // find the finished dialog.
    XSync(fl_display, False);
    driver->ran = true;
    // The timeout is not set again on this path, so the test's action runs once per dialog.
    driver->whileUp();
}

void watchdog(void* data)
{
    static_cast<Driver*>(data)->stuck = true;
    // Hiding the window ends the dialog's own event loop. The blocked show then returns and the
    // test fails on `stuck` instead of hanging.
    dialog()->hide();
}

// Calls `show`, which opens a dialog and returns once it has closed; `whileUp`
// runs once the dialog is mapped and drawn, and must close it one way or another.
void drive(const std::function<void()>& show, const std::function<void()>& whileUp)
{
    Driver driver{whileUp};
    Fl::add_timeout(0.02, tick, &driver);
    Fl::add_timeout(10.0, watchdog, &driver);
    // Blocks in the dialog's event loop, which is also what fires the two timeouts; they must
    // therefore be set beforehand.
    show();
    // Both timeouts hold a pointer to the local driver. One left behind would fire into a dead
    // stack frame during a later dialog.
    Fl::remove_timeout(tick, &driver);
    Fl::remove_timeout(watchdog, &driver);
    EXPECT_TRUE(driver.ran) << "the dialog never came up";
    EXPECT_FALSE(driver.stuck) << "the dialog did not close";
}

// Calls the callback directly, without pointer or key events. It serves the tests that only need
// the dialog gone; the ways a user closes it have a test of their own.
void closeWithButton() { slot(1)->do_callback(); }

void showMessage(const char* text)
{
    // The text goes in as an argument, so a percent sign in it is not taken for a format.
    tq7::fl_message("%s", text);
}

int textWidth(const char* text, Fl_Font font, Fl_Fontsize size)
{
    fl_font(font, size);
    // A width of 0 tells fl_measure not to wrap, so w comes back as the width of the longest line.
    int w = 0, h = 0;
    fl_measure(text, w, h);
    return w;
}

// The pixels of a rectangle of the dialog as the screen holds them.
std::vector<Rgb> readPixels(int x, int y, int w, int h)
{
    Fl::flush();
    XSync(fl_display, False);
    // fl_read_image reads from the current window, which makes x and y relative to the dialog.
    dialog()->make_current();
    // With no buffer given the toolkit allocates one of three bytes per pixel, row by row, and the
    // caller has to free it.
    uchar* data = fl_read_image(nullptr, x, y, w, h);
    std::vector<Rgb> pixels;
    for (int i = 0; i < w * h; i++) pixels.push_back({data[3 * i], data[3 * i + 1], data[3 * i + 2]});
    delete[] data;
    return pixels;
}

int count(const std::vector<Rgb>& pixels, Rgb colour)
{
    int n = 0;
    for (const Rgb& p : pixels) n += p == colour;
    return n;
}

// Defined first: the dialog must not exist before the first call.
TEST(MessageDialog, IsBuiltOnFirstUseOutsideTheCurrentGroupAndReused)
{
    ASSERT_EQ(dialog(), nullptr);
    // A window under construction takes in every widget created meanwhile. The dialog must neither
    // become its child nor leave another group current.
    Fl_Window underConstruction(200, 100);  // current group, as during a window build
    // Setting a title is enough to create the dialog, without showing it.
    tq7::fl_message_title("First");
    Fl_Window* first = dialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(Fl_Group::current(), &underConstruction);
    EXPECT_EQ(underConstruction.children(), 0);
    EXPECT_FALSE(first->shown());
    EXPECT_TRUE(first->modal());
    EXPECT_EQ(first->children(), 5);

    drive([] { showMessage("Built once."); }, closeWithButton);
    EXPECT_EQ(Fl_Group::current(), &underConstruction);
    EXPECT_EQ(underConstruction.children(), 0);
    // Closes the group, so that nothing created later ends up inside this local window.
    underConstruction.end();

    drive([] { tq7::fl_alert("Again."); }, closeWithButton);
    EXPECT_EQ(dialog(), first);
    EXPECT_FALSE(first->shown());
}

TEST(MessageDialog, LaysOutAroundTheMeasuredText)
{
    // A one-line text up to 330 pixels wide keeps the 340-pixel text box.
    const char* shortText = "Data written to file successfully.";
    movePointer(640, 512);
    drive([&] { showMessage(shortText); }, [&] {
        // Guards the figures that follow: the box is the text's width plus 10, but at least 340.
        // The dialog is then 70 + 340 + 10 = 420 wide, the 70 being the icon's 50 with 10 on
        // either side.
        ASSERT_LE(textWidth(shortText, FL_FREE_FONT, 12) + 10, 340);
        EXPECT_EQ(dialog()->w(), 420);
        EXPECT_EQ(messageBox()->x(), 70);
        EXPECT_EQ(messageBox()->y(), 10);
        EXPECT_EQ(messageBox()->w(), 340);
        EXPECT_EQ(messageBox()->h(), 30);
        EXPECT_EQ(iconBox()->x(), 10);
        EXPECT_EQ(iconBox()->y(), 10);
        EXPECT_EQ(iconBox()->w(), 50);
        EXPECT_EQ(iconBox()->h(), 50);
        EXPECT_EQ(iconBox()->labelsize(), 40);
        closeWithButton();
    });

    // A text measured at exactly 400 pixels widens the dialog to 490 and its box to 410.
    std::string wide;
    // Searches for a text of exactly 400 pixels in whatever font the system has. Each attempt
    // starts with one more x and adds every letter in turn for as long as the width stays within
    // 400. Another prefix shifts the remainder until one attempt fits exactly.
    for (int prefix = 0; prefix < 60 && textWidth(wide.c_str(), FL_FREE_FONT, 12) != 400; prefix++) {
        wide.assign(prefix, 'x');
        for (char c : std::string("WMmwxaeit.l ")) {
            while (textWidth((wide + c).c_str(), FL_FREE_FONT, 12) <= 400) wide += c;
        }
    }
    ASSERT_EQ(textWidth(wide.c_str(), FL_FREE_FONT, 12), 400) << "no text of 400 pixels found";
    drive([&] { showMessage(wide.c_str()); }, [] {
        // 400 + 10 gives a box of 410, and 70 + 410 + 10 makes the dialog 490.
        EXPECT_EQ(dialog()->w(), 490);
        EXPECT_EQ(messageBox()->w(), 410);
        closeWithButton();
    });
}

TEST(MessageDialog, GrowsByOneLineHeightPerLineNeverBelowThirty)
{
    fl_font(FL_FREE_FONT, 12);
    const int lineHeight = fl_height();
    // Filled in by the first round and used in all of them, so the list of line counts has to
    // start with 1.
    int oneLineDialog = 0;
    for (int lines : {1, 2, 3, 6}) {
        SCOPED_TRACE(lines);
        std::string text = "Line";
        for (int i = 1; i < lines; i++) text += "\nLine";
        // With a line height of 16, for example, one line would need 26 and is raised to 30, while
        // three lines give 58.
        const int expected = std::max(lines * lineHeight + 10, 30);
        drive([&] { showMessage(text.c_str()); }, [&] {
            EXPECT_EQ(messageBox()->h(), expected);
            if (lines == 1) oneLineDialog = dialog()->h();
            // The dialog grows by just what the message box grows beyond its minimum of 30;
            // everything else in it keeps its height.
            EXPECT_EQ(dialog()->h() - oneLineDialog, expected - 30);
            EXPECT_EQ(dialog()->w(), 420);
            closeWithButton();
        });
    }
}

TEST(MessageDialog, PlacesCloseAtTheBottomRight)
{
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);  // "Close" is measured in slot 0's untouched font
    int labelW = 0, labelH = 0;
    fl_measure(fl_close, labelW, labelH);
    for (bool alert : {false, true}) {
        SCOPED_TRACE(alert ? "alert" : "message");
        drive([&] { alert ? tq7::fl_alert("Failed.") : tq7::fl_message("Written."); }, [&] {
            // Of the three button slots only the middle one is used here; its neighbours exist but
            // stay hidden.
            Fl_Button* close = slot(1);
            EXPECT_TRUE(close->visible());
            EXPECT_FALSE(slot(0)->visible());
            EXPECT_FALSE(slot(2)->visible());
            EXPECT_STREQ(close->label(), "Close");
            EXPECT_EQ(close->w(), labelW + 40);
            EXPECT_EQ(close->h(), std::max(labelH + 10, 25));
            EXPECT_EQ(close->x() + close->w(), dialog()->w() - 10);
            EXPECT_EQ(close->y() + close->h(), dialog()->h() - 10);
            // The message box of 30, the button, and three gaps of 10: above the box, between the
            // two and below the button. A button 25 high makes the dialog 85 high.
            EXPECT_EQ(dialog()->h(), 30 + close->h() + 30);
            EXPECT_EQ(close->labelfont(), FL_FREE_FONT);
            EXPECT_EQ(close->labelsize(), 12);
            EXPECT_STREQ(iconBox()->label(), alert ? "!" : "i");
            // Close has the keyboard focus from the start, so a key press reaches it without a
            // click.
            EXPECT_EQ(Fl::focus(), close);
            closeWithButton();
        });
        EXPECT_EQ(iconBox()->label(), nullptr) << "the glyph lasts one call";
    }
}

TEST(MessageDialog, CentresOverTheProgramsWindowInsideTheScreen)
{
    movePointer(1200, 1000);  // the pointer has no say
    drive([] { showMessage("No window: the screen's centre."); }, [] {
        // A tolerance of one pixel, because halving an odd width or height rounds down.
        EXPECT_NEAR(dialog()->x() + dialog()->w() / 2, Fl::w() / 2, 1);
        EXPECT_NEAR(dialog()->y() + dialog()->h() / 2, Fl::h() / 2, 1);
        closeWithButton();
    });
    Fl_Window owner(500, 120);
    owner.end();
    Fl_Window* seenOwner = nullptr;
    // The hook's lambda captures nothing and so cannot reach the test's locals; it passes the
    // owner out through this static pointer.
    static Fl_Window** seen;
    seen = &seenOwner;
    tq7::fl_message_owned_ = [](Fl_Window* shown, Fl_Window* o) {
        EXPECT_EQ(shown, dialog());
        // The hook is expected to run only after the dialog is on screen, when its X window
        // exists.
        EXPECT_TRUE(shown->shown());
        *seen = o;
    };
    const struct {
        int x, y;
        bool clamped;  // the window so near an edge that the dialog is held inside the screen
    } places[] = {{390, 452, false}, {100, 80, false}, {0, 0, true}, {1279 - 500, 1023 - 120, true}};
    for (const auto& place : places) {
        SCOPED_TRACE(std::to_string(place.x) + "," + std::to_string(place.y));
        owner.position(place.x, place.y);
        owner.show();
        Fl::flush();
        // The owner must be mapped and in place before the dialog takes its position from it.
        XSync(fl_display, False);
        drive([] { showMessage("Centred over the window."); }, [&] {
            EXPECT_GE(dialog()->x(), 0);
            EXPECT_GE(dialog()->y(), 0);
            EXPECT_LE(dialog()->x() + dialog()->w(), Fl::w());
            EXPECT_LE(dialog()->y() + dialog()->h(), Fl::h());
            // Near a screen edge only the bounds above are checked, since staying on the screen
            // comes before sitting over the window.
            if (!place.clamped) {
                EXPECT_NEAR(dialog()->x() + dialog()->w() / 2, owner.x() + owner.w() / 2, 1);
                EXPECT_NEAR(dialog()->y() + dialog()->h() / 2, owner.y() + owner.h() / 2, 1);
            }
            closeWithButton();
        });
        EXPECT_EQ(seenOwner, &owner);
        // Hidden again so that the next round shows it afresh at its new position.
        owner.hide();
    }
    // `seen` points at a local of this test, so a hook left in place would write through a
    // dangling pointer in the next dialog.
    tq7::fl_message_owned_ = nullptr;
    movePointer(640, 512);
}

TEST(MessageDialog, WrapsAndCutsATextTooLargeForTheScreenAndKeepsItsButtonOnIt)
{
    std::string words;  // a long reason from a service: some 100 KB of words
    while (words.size() < 100000) words += "the disk service says something long again ";
    const std::string unbroken(3000, 'x');  // one word wider than the screen
    const std::string lines = "First line.\n" + std::string(200, 'y') + " end.";
    // Holds pointers and not copies, so that the comparisons with &words and &lines below can tell
    // which text is being shown.
    for (const std::string* text : std::vector<const std::string*>{&words, &unbroken, &lines}) {
        SCOPED_TRACE(text->substr(0, 20));
        drive([&] { tq7::fl_alert("%s", text->c_str()); }, [&] {
            int sx, sy, sw, sh;
            // The work area may be smaller than the screen and need not start at 0, so both its
            // origin and its size enter the bounds.
            Fl::screen_work_area(sx, sy, sw, sh);
            EXPECT_GE(dialog()->x(), sx);
            EXPECT_GE(dialog()->y(), sy);
            EXPECT_LE(dialog()->x() + dialog()->w(), sx + sw);
            EXPECT_LE(dialog()->y() + dialog()->h(), sy + sh);
            Fl_Button* close = slot(1);
            EXPECT_LE(close->x() + close->w(), dialog()->w());
            EXPECT_LE(close->y() + close->h(), dialog()->h());
            EXPECT_LE(messageBox()->x() + messageBox()->w(), dialog()->w());
            // Drawn wrapped at the box's width, the text fits in the box's height.
            fl_font(messageBox()->labelfont(), messageBox()->labelsize());
            // Here the width is not 0, so fl_measure wraps at it: 6 less than the box, to leave a
            // margin for the label. The height that comes back covers all wrapped lines.
            int w = messageBox()->w() - 6, h = 0;
            fl_measure(messageBox()->label(), w, h);
            EXPECT_LE(h, messageBox()->h());
            const std::string shown = messageBox()->label();
            if (text == &words) {
                EXPECT_LT(shown.size(), words.size());
                // The last three bytes are one character, the ellipsis in UTF-8. What stands
                // before it has to be an unchanged beginning of the text.
                EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");  // cut, and said to be
                EXPECT_EQ(words.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
                EXPECT_GT(h, 3 * fl_height());  // wrapped into lines, not cut to one
            } else if (text == &lines) {
                EXPECT_EQ(shown, lines);  // wider than the box: wrapped, whole
                EXPECT_GE(h, 3 * fl_height());
            }
            closeWithButton();
        });
    }
}

std::string windowTitle()
{
    // Asks the X server through xprop, so the test sees the title a window manager would get and
    // not only the widget's label. The dialog must be shown, as it has no X window otherwise.
    char command[64];
    std::snprintf(command, sizeof command, "xprop -id %lu WM_NAME", static_cast<unsigned long>(fl_xid(dialog())));
    // "WM_NAME(STRING) = "Success"", or nothing after " = " when the title is empty.
    std::string line = output(command);
    const size_t equals = line.find(" = ");
    // Returns a text that matches no expected title, so the failure message shows what xprop said.
    if (equals == std::string::npos) return "(no WM_NAME: " + line + ")";
    line = line.substr(equals + 3);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    // Takes off the one pair of quotes that xprop puts around the value; quotes inside the title
    // are kept.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    return line;
}

TEST(MessageDialog, ShowsEachTitleForOneDialogOnly)
{
    {
        char title[] = "Success";
        tq7::fl_message_title(title);
        // Overwrites the caller's buffer after the call, with a word of the same length. A dialog
        // that kept only the pointer would show it.
        std::strcpy(title, "Garbage");  // the dialog keeps its own copy
    }
    drive([] { tq7::fl_message("Data written to file successfully."); }, [] {
        EXPECT_STREQ(dialog()->label(), "Success");
        EXPECT_EQ(windowTitle(), "Success");
        closeWithButton();
    });
    // The title is used up by the one dialog and cleared when that closes.
    EXPECT_EQ(dialog()->label(), nullptr);

    tq7::fl_message_title("Failure");
    drive([] { tq7::fl_alert("Failed to write file, check write protection or permission."); }, [] {
        EXPECT_STREQ(dialog()->label(), "Failure");
        EXPECT_EQ(windowTitle(), "Failure");
        closeWithButton();
    });

    // Follows a titled dialog on purpose: a title carried over would show up here as "Failure".
    drive([] { tq7::fl_message("No title."); }, [] {
        EXPECT_EQ(dialog()->label(), nullptr);
        EXPECT_EQ(windowTitle(), "");
        closeWithButton();
    });
}

TEST(MessageDialog, TakesAPlainStringAsGivenAndCutsFormattedTextAt1023)
{
    std::string text;
    for (int line = 0; line < 40; line++) text += std::string(49, 'a' + line % 26) + "\n";
    ASSERT_EQ(text.size(), 2000u);
    drive([&] { tq7::fl_message("%s", text.c_str()); }, [&] {
        // Compares addresses, not contents: for a bare "%s" the label is the caller's own string,
        // neither copied nor cut. That string therefore has to live until the dialog closes.
        EXPECT_EQ(messageBox()->label(), text.c_str());
        closeWithButton();
    });
    drive([&] { tq7::fl_alert("%d: %s", 7, text.c_str()); }, [&] {
        const std::string shown = messageBox()->label();
        EXPECT_EQ(shown.size(), 1023u);
        // Any other format goes through a buffer of limited size: "7: " takes three bytes, which
        // leaves room for the first 1020 of the text.
        EXPECT_EQ(shown, ("7: " + text).substr(0, 1023));
        closeWithButton();
    });
}

// Hides the dialog as long as it is armed, so that a show that blocks fails the test instead of hanging it.
void unblock(void* blocked)
{
    *static_cast<bool*>(blocked) = true;
    dialog()->hide();
    // Set again because either of the two inner shows may block; each would then need its own
    // release.
    Fl::repeat_timeout(1.0, unblock, blocked);
}

TEST(MessageDialog, IgnoresAShowWhileADialogIsUp)
{
    bool returned = false;
    bool blocked = false;
    drive([] { tq7::fl_message("Outer."); }, [&] {
        // The outer dialog's callback is still running here, so a blocking inner show would keep
        // drive from ever closing the dialog itself.
        Fl::add_timeout(1.0, unblock, &blocked);
        tq7::fl_alert("Inner alert.");
        tq7::fl_message("Inner message.");
        Fl::remove_timeout(unblock, &blocked);
        // Leaves only the lambda. `returned` then stays false, and the check after drive fails as
        // well.
        ASSERT_FALSE(blocked) << "a show while a dialog is up waited for the dialog";
        returned = true;
        // The ignored calls must not have touched the dialog on screen, neither its text nor its
        // glyph.
        EXPECT_STREQ(messageBox()->label(), "Outer.");
        EXPECT_STREQ(iconBox()->label(), "i");
        EXPECT_TRUE(dialog()->shown());
        closeWithButton();
    });
    EXPECT_TRUE(returned);
    // The module is usable again afterwards.
    drive([] { tq7::fl_alert("After."); }, [] {
        EXPECT_STREQ(messageBox()->label(), "After.");
        closeWithButton();
    });
}

TEST(MessageDialog, ReleasesAPointerGrabAndRestoresIt)
{
    Fl_Window menu(10, 10, 100, 100);
    menu.end();
    menu.show();
    // The state of an open menu: events go to the grabbing window. A dialog that left the grab in
    // place could not be clicked.
    Fl::grab(&menu);
    drive([] { showMessage("Grabbed."); }, [] {
        EXPECT_EQ(Fl::grab(), nullptr);
        closeWithButton();
    });
    EXPECT_EQ(Fl::grab(), &menu);
    // Ends the grab before `menu` is destroyed, as the toolkit would otherwise keep a pointer to a
    // dead window.
    Fl::grab(nullptr);
}

void sendWindowClose()
{
    // The message a window manager sends when the user closes a window: WM_PROTOCOLS carrying
    // WM_DELETE_WINDOW. Sending it directly means that the test needs no window manager.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = fl_xid(dialog());
    event.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
    // 32-bit format, which is what makes data.l the valid member of the union.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(fl_display, fl_xid(dialog()), False, NoEventMask, &event);
    XFlush(fl_display);
}

void clickClose()
{
    Fl_Button* close = slot(1);
    // The button's position is relative to the dialog, so the dialog's own position is added to
    // reach the button's centre on the screen.
    movePointer(dialog()->x() + close->x() + close->w() / 2, dialog()->y() + close->y() + close->h() / 2);
    run("xdotool click 1");
}

TEST(MessageDialog, ClosesEachWayWithItsResult)
{
    struct Case {
        const char* way;
        std::function<void()> close;
        // 1 when Close was pressed by any means, 0 when the dialog was dismissed with Escape or
        // through the window's close.
        int result;
    };
    const Case cases[] = {
        {"click", clickClose, 1},
        {"Enter", [] { run("xdotool key Return"); }, 1},
        {"keypad Enter", [] { run("xdotool key KP_Enter"); }, 1},
        {"Escape", [] { run("xdotool key Escape"); }, 0},
        {"Space", [] { run("xdotool key space"); }, 1},
        {"window close", sendWindowClose, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Puts the pointer back to one place, so the keyboard cases do not start where the click
        // left it.
        movePointer(640, 512);
        drive([] { tq7::fl_message("Close me."); }, c.close);
        EXPECT_EQ(tq7::fl_message_dialog_result(), c.result);
        EXPECT_FALSE(dialog()->shown());
    }
}

// What a paste of the clipboard brings to a widget.
class PasteTarget : public Fl_Widget {
public:
    PasteTarget() : Fl_Widget(0, 0, 1, 1) {}
    // Needed only because draw is pure virtual in Fl_Widget; the target is never shown.
    void draw() override {}
    int handle(int event) override
    {
        if (event != FL_PASTE)
            return Fl_Widget::handle(event);
        // Taken with its length, so the pasted text is kept in full, line breaks included.
        pasted.assign(Fl::event_text(), Fl::event_length());
        return 1;
    }
    std::string pasted;
};

TEST(MessageDialog, CopiesItsTextWithCtrlC)
{
    const char* text = "Failed to write file, check write protection or permission.\nThe card is full.";
    // Empties the clipboard, which is buffer 1, so that a text left from before cannot make the
    // test pass.
    Fl::copy("", 0, 1);
    drive([text] { tq7::fl_message("%s", text); },
          [] {
              run("xdotool key ctrl+c");
              // The key arrives as an X event. These rounds let the dialog handle it before the
              // test looks whether it is still open.
              for (int i = 0; i < 10; i++) Fl::check();
              EXPECT_TRUE(dialog()->shown()) << "Ctrl+C closed the dialog";
              run("xdotool key Escape");
          });
    PasteTarget target;
    Fl::paste(target, 1);
    // The text may come through the event loop and not at once; the wait ends after about 1 s at
    // most.
    for (int i = 0; i < 50 && target.pasted.empty(); i++) Fl::wait(0.02);
    EXPECT_EQ(target.pasted, text);
}

TEST(MessageDialog, ReadsColoursAtCreationAndTextStyleAtEveryShow)
{
    tq7::fl_message_title("");  // make sure the dialog exists
    // From here on the settings differ from those the dialog was created with. The window and
    // button colours must keep their old values, while the message's colour, the font and the size
    // must follow at the next show.
    tq7::fl_message_window_color_ = FL_RED;
    tq7::fl_message_button_color_[1] = FL_GREEN;
    tq7::fl_message_button_text_color_[1] = FL_YELLOW;
    tq7::fl_message_text_color_ = FL_CYAN;
    tq7::fl_message_font_ = FL_COURIER;
    tq7::fl_message_size_ = 18;
    drive([] { showMessage("Restyled."); }, [] {
        EXPECT_EQ(dialog()->color(), dialogWindow);
        EXPECT_EQ(count(readPixels(dialog()->w() - 3, 3, 1, 1), {51, 51, 51}), 1);
        EXPECT_EQ(slot(1)->color(), dialogWindow);
        EXPECT_EQ(slot(1)->labelcolor(), dialogText);
        EXPECT_EQ(messageBox()->labelcolor(), FL_CYAN);
        EXPECT_EQ(messageBox()->labelfont(), FL_COURIER);
        EXPECT_EQ(messageBox()->labelsize(), 18);
        EXPECT_EQ(slot(1)->labelfont(), FL_COURIER);
        EXPECT_EQ(slot(1)->labelsize(), 18);
        closeWithButton();
    });

    // A negative size stands for the toolkit's normal one.
    tq7::fl_message_size_ = -1;
    drive([] { showMessage("Normal size."); }, [] {
        EXPECT_EQ(messageBox()->labelsize(), FL_NORMAL_SIZE);
        EXPECT_EQ(slot(1)->labelsize(), FL_NORMAL_SIZE);
        closeWithButton();
    });

    // The settings are globals and would otherwise restyle the dialogs of later tests.
    SystemLook().SetUp();
}

TEST(MessageDialog, DrawsThePressedFaceDarkAndTheIconUnthemed)
{
    bool pressedSeen = false;
    movePointer(640, 512);
    drive([] { tq7::fl_message("Data written to file successfully."); }, [&] {
        Fl_Button* close = slot(1);
        const std::vector<Rgb> icon = readPixels(iconBox()->x(), iconBox()->y(), 50, 50);
        // White has to cover more than half of the icon's 2500 pixels, and the glyph needs more
        // than 20 in pure blue. Neither colour comes from the theme.
        EXPECT_GT(count(icon, {255, 255, 255}), 50 * 50 / 2);
        EXPECT_GT(count(icon, {0, 0, 255}), 20);
        EXPECT_EQ(count(readPixels(dialog()->w() - 3, 3, 1, 1), rgbOf(dialogWindow)), 1);

        // A point just inside the button's edge at half its height. The label is centred with
        // about 20 pixels free on either side, so it does not reach this far.
        const int face = Fl::box_dx(FL_DOWN_BOX) + 3;
        EXPECT_EQ(count(readPixels(close->x() + face, close->y() + close->h() / 2, 1, 1), {51, 51, 51}), 1);
        movePointer(dialog()->x() + close->x() + close->w() / 2, dialog()->y() + close->y() + close->h() / 2);
        run("xdotool mousedown 1");
        // The press is handled only once this callback has returned to the dialog's event loop.
        // The look at the held button therefore waits 0.3 s in a timeout of its own.
        Fl::add_timeout(0.3, [](void* seen) {
            Fl_Button* close = slot(1);
            const int face = Fl::box_dx(FL_DOWN_BOX) + 3;
            EXPECT_EQ(close->value(), 1);
            EXPECT_EQ(count(readPixels(close->x() + face, close->y() + close->h() / 2, 1, 1), {34, 34, 34}), 1);
            const std::vector<Rgb> button = readPixels(close->x(), close->y(), close->w(), close->h());
            // Smoothed letters have few pixels of the pure colour, so those that are mostly ink
            // between the pressed face and the text colour are counted.
            const int ink = int(std::count_if(button.begin(), button.end(), [](Rgb pixel) {
                return mostlyInk(pixel, {34, 34, 34}, {0xff, 0xaa, 0x88});
            }));
            EXPECT_GT(ink, 0) << "the label keeps its colour";
            *static_cast<bool*>(seen) = true;
            // Letting go over the button completes the click, which closes the dialog with result
            // 1.
            run("xdotool mouseup 1");
        }, &pressedSeen);
    });
    EXPECT_TRUE(pressedSeen);
    EXPECT_EQ(tq7::fl_message_dialog_result(), 1);
}

}  // namespace
