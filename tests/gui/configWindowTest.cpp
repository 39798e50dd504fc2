// The configuration window in the process, on a private screen.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with its names

#include "tests/contrast.h"
#include "tests/fileBytes.h"
#include "tests/scratchDirectory.h"
#include "fixedClientSize.h"
#include "screenPixels.h"
#include "windowFixture.h"
#include "windowSteps.h"
#include "ui/configApp.h"
#include "ui/layout.h"
#include "ui/theme.h"
#include "ui/writeReport.h"
#include "tq7version.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tests work on app, clock and scratch, which this class does not declare and so has from
// WindowTest. Two tests delete app themselves. They leave null or a new window in its place, so
// that the pointer never dangles when the fixture ends. The button tests share one pattern: queue
// a timer that records and closes the dialog, press, then run the event loop until the work has
// ended.
class ConfigWindow : public WindowTest {
protected:
    // Presses a button the way the toolkit does when it is clicked.
    void press(Fl_Widget* button) { button->do_callback(); }

    // ASSERT_TRUE returns from this helper, not from the test that called it. After a wait that
    // fails, the test is marked as failed but its next lines still run.
    void waitForWork() { ASSERT_TRUE(workEnds(app)); }

    // This is the label in full. What is drawn may be shorter when the path does not fit: that
    // text comes from the footer's shownText().
    std::string footer() const { return footerOf(app); }
};

}  // namespace

TEST_F(ConfigWindow, TitleAndFixedClientSize)
{
    // The version macro has to be a string literal, for the compiler joins the two adjacent
    // literals into one title.
    EXPECT_STREQ(formOf(app).window->label(), "Tessaran Q7 configurator v" TQ7_VERSION_TEXT);
    expectFixedClientSize(formOf(app).window, layout::windowWidth, layout::windowHeight);
    XClassHint classHint{};
    // XGetClassHint returns zero on failure and leaves nothing to compare, hence ASSERT. On
    // success Xlib allocates both strings and the caller owns them. The class is compared with
    // EXPECT, so the two XFree calls run even when it differs.
    ASSERT_TRUE(XGetClassHint(fl_display, fl_xid(formOf(app).window), &classHint));
    EXPECT_STREQ(classHint.res_class, "TQ7conf");
    XFree(classHint.res_name);
    XFree(classHint.res_class);
}

TEST_F(ConfigWindow, WidgetsInCreationOrderWithTheirGeometry)
{
    // The rows stand in child order, which FLTK also uses as the Tab order, so moving a widget in
    // the form means moving its row here. A null label means that the text is not compared: the
    // note and the footer change with the state.
    const struct {
        Fl_Widget* widget;
        int x, y, w, h;
        const char* label;
    } table[] = {
        {formOf(app).inputYear, 55, 5, 50, 20, "Year:"},
        {formOf(app).inputMonth, 155, 5, 50, 20, "Month:"},
        {formOf(app).inputDay, 255, 5, 50, 20, "Day:"},
        {formOf(app).buttonSetNow, 310, 5, 180, 20, "Set &now ( date && time )"},
        {formOf(app).inputHour, 55, 30, 50, 20, "Hour:"},
        {formOf(app).inputMinute, 155, 30, 50, 20, "Minute:"},
        {formOf(app).checkShowDateTime, 55, 55, 130, 20, "Show date && time"},
        {formOf(app).checkLoopRecord, 190, 55, 130, 20, "Do loop record"},
        {formOf(app).checkMotion, 325, 55, 130, 20, "Motion detection"},
        {formOf(app).choiceResolution, 105, 80, 100, 20, "Resolution:"},
        {formOf(app).buttonWrite, 310, 30, 180, 20, "Write(&Save) to file"},
        {formOf(app).boxNote, 210, 80, 285, 20, nullptr},  // beside the choice
        {formOf(app).boxFooter, 70, 100, 425, 20, nullptr},
        {formOf(app).buttonFolder, 5, 100, 60, 20, "&Folder\xE2\x80\xA6"},  // last, so last in the Tab order
    };
    // ASSERT, because the loop below indexes child(i) up to 13 and a shorter form would be read
    // past its end.
    ASSERT_EQ(formOf(app).window->children(), 14);
    for (int i = 0; i < 14; ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(formOf(app).window->child(i), row.widget);
        EXPECT_EQ(row.widget->x(), row.x);
        EXPECT_EQ(row.widget->y(), row.y);
        EXPECT_EQ(row.widget->w(), row.w);
        EXPECT_EQ(row.widget->h(), row.h);
        if (row.label) {
            EXPECT_STREQ(row.widget->label(), row.label);
        }
    }
    ASSERT_NE(formOf(app).boxFooter->label(), nullptr);
    // The footer has one line of 20 pixels, so its text must not contain a line break.
    EXPECT_EQ(std::string(formOf(app).boxFooter->label()).find('\n'), std::string::npos);
    // Without a resizable child, FLTK keeps the children's places and sizes instead of scaling
    // them with the window.
    EXPECT_EQ(formOf(app).window->resizable(), nullptr);
    EXPECT_EQ(formOf(app).choiceResolution->size(), 3);  // two items and the terminator
    EXPECT_STREQ(formOf(app).choiceResolution->menu()[0].label(), "1080p");
    EXPECT_STREQ(formOf(app).choiceResolution->menu()[1].label(), "720p");
}

TEST_F(ConfigWindow, EveryWidgetTakesTheDarkStyle)
{
    const Fl_Color window = theme::windowColor, darker = theme::fieldColor, label = theme::labelColor,
                   text = theme::fieldTextColor;
    EXPECT_EQ(formOf(app).window->color(), window);
    EXPECT_EQ(formOf(app).window->labelfont(), FL_FREE_FONT);
    EXPECT_EQ(formOf(app).window->labelsize(), 12);
    EXPECT_EQ(formOf(app).window->labelcolor(), label);
    EXPECT_EQ(fl_darker(window), darker);  // the field colour is the window's darker shade

    Fl_Input* inputs[] = {formOf(app).inputYear, formOf(app).inputMonth, formOf(app).inputDay, formOf(app).inputHour, formOf(app).inputMinute};
    for (Fl_Input* input : inputs) {
        SCOPED_TRACE(input->label());
        EXPECT_EQ(input->box(), FL_THIN_UP_BOX);
        EXPECT_EQ(input->color(), darker);
        EXPECT_EQ(input->labelfont(), FL_FREE_FONT);
        EXPECT_EQ(input->labelsize(), 12);
        EXPECT_EQ(input->labelcolor(), label);
        EXPECT_EQ(input->textfont(), FL_COURIER);
        EXPECT_EQ(input->textsize(), 12);
        EXPECT_EQ(input->textcolor(), text);
        EXPECT_EQ(input->type(), FL_INT_INPUT);
        // The limit counts characters typed by key and does not shorten a text set by the program:
        // a year of 123456 is still shown in full in another test here.
        EXPECT_EQ(input->maximum_size(), input == formOf(app).inputYear ? 4 : 2);
        EXPECT_TRUE(input->visible_focus());
        EXPECT_STREQ(input->tooltip(), "Tab: next, Shift+Tab: back, Return: write");
    }
    Fl_Button* buttons[] = {formOf(app).buttonSetNow, formOf(app).buttonWrite, formOf(app).checkShowDateTime, formOf(app).checkLoopRecord,
                            formOf(app).checkMotion, formOf(app).buttonFolder};
    for (Fl_Button* button : buttons) {
        SCOPED_TRACE(button->label());
        // The three push buttons have a raised box. The check buttons in the same list draw none,
        // so the window's colour shows behind their labels.
        const bool plain = button == formOf(app).buttonSetNow || button == formOf(app).buttonWrite || button == formOf(app).buttonFolder;
        EXPECT_EQ(button->box(), plain ? FL_UP_BOX : FL_NO_BOX);
        EXPECT_EQ(button->color(), window);
        EXPECT_EQ(button->selection_color(), darker);
        EXPECT_EQ(button->labelfont(), FL_FREE_FONT);
        EXPECT_EQ(button->labelsize(), 12);
        EXPECT_EQ(button->labelcolor(), label);
        EXPECT_TRUE(button->visible_focus());  // Tab reaches every control
    }
    EXPECT_STREQ(formOf(app).buttonSetNow->tooltip(), "Alt+N");
    for (Fl_Button* check : {formOf(app).checkShowDateTime, formOf(app).checkLoopRecord, formOf(app).checkMotion})
        EXPECT_STREQ(check->tooltip(), "Space: on or off");
    Fl_Choice* choice = formOf(app).choiceResolution;
    EXPECT_EQ(choice->box(), FL_NO_BOX);
    EXPECT_EQ(choice->color(), window);
    EXPECT_EQ(choice->labelfont(), FL_HELVETICA);
    EXPECT_EQ(choice->labelsize(), 12);
    EXPECT_EQ(choice->labelcolor(), label);
    EXPECT_EQ(choice->textfont(), FL_FREE_FONT);
    EXPECT_EQ(choice->textsize(), 12);
    EXPECT_EQ(choice->textcolor(), text);
    EXPECT_EQ(choice->when(), FL_WHEN_CHANGED);
    EXPECT_EQ(choice->value(), 0);
    EXPECT_TRUE(choice->visible_focus());
    EXPECT_STREQ(choice->tooltip(), "Space: open the list, Up and Down: move, Return: pick");

    for (Fl_Box* line : {formOf(app).boxFooter, formOf(app).boxNote}) {
        EXPECT_EQ(line->box(), FL_NO_BOX);
        EXPECT_EQ(line->labelcolor(), label);  // of the dark set, and readable:
        EXPECT_GE(contrastRatio(line->labelcolor(), formOf(app).window->color()), 4.5);
        EXPECT_EQ(line->labelfont(), FL_FREE_FONT);
        EXPECT_EQ(line->labelsize(), 12);
        EXPECT_EQ(line->align(), FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        // A box keeps a callback of its own from the toolkit, so the comparison is for "not ours"
        // and not for null.
        EXPECT_NE(line->callback(), &ConfigApp::widgetCallback);
    }

    // One callback for all but the footer, with the application as user data.
    Fl_Widget* withCallback[] = {formOf(app).window, formOf(app).inputYear, formOf(app).inputMonth, formOf(app).inputDay, formOf(app).inputHour,
                                 formOf(app).inputMinute, formOf(app).checkShowDateTime, formOf(app).checkLoopRecord, formOf(app).checkMotion,
                                 formOf(app).choiceResolution, formOf(app).buttonSetNow, formOf(app).buttonWrite, formOf(app).buttonFolder};
    // The shared callback gets the pressed widget and the user data. A control whose user data is
    // not the application would call it without an object to work on.
    for (Fl_Widget* widget : withCallback) {
        EXPECT_EQ(widget->callback(), &ConfigApp::widgetCallback);
        EXPECT_EQ(widget->user_data(), app);
    }
    EXPECT_NE(formOf(app).boxFooter->callback(), &ConfigApp::widgetCallback);
}

TEST_F(ConfigWindow, TypedTextsReadBackWithTheRangeRules)
{
    // For each typed text: the value held and the text shown afterwards, per input.
    struct Outcome { int32_t value; const char* shown; };
    // One text goes into the five fields at once, and each is judged by its own range. With "24"
    // the month becomes 1 and the hour 0, while the day and the minute stay 24. A text is replaced
    // just when its value was corrected: "+7" and "07" stay as typed for a month of 7. "0x1F"
    // reads as 0, which is a valid hour and stays, but no valid month, which becomes "1".
    const struct {
        const char* typed;
        Outcome year, month, day, hour, minute;
    } table[] = {
        {"", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, ""}, {0, ""}},
        {"0", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {0, "0"}},
        {"13", {2000, "2000"}, {1, "1"}, {13, "13"}, {13, "13"}, {13, "13"}},
        {"0x1F", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0x1F"}, {0, "0x1F"}},
        {"-5", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {0, "0"}},
        {"+7", {2000, "2000"}, {7, "+7"}, {7, "+7"}, {7, "+7"}, {7, "+7"}},
        {"99999", {99999, "99999"}, {1, "1"}, {1, "1"}, {0, "0"}, {0, "0"}},
        {"07", {2000, "2000"}, {7, "07"}, {7, "07"}, {7, "07"}, {7, "07"}},
        {"12", {2000, "2000"}, {12, "12"}, {12, "12"}, {12, "12"}, {12, "12"}},
        {"23", {2000, "2000"}, {1, "1"}, {23, "23"}, {23, "23"}, {23, "23"}},
        {"24", {2000, "2000"}, {1, "1"}, {24, "24"}, {0, "0"}, {24, "24"}},
        {"31", {2000, "2000"}, {1, "1"}, {31, "31"}, {0, "0"}, {31, "31"}},
        {"32", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {32, "32"}},
        {"59", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {59, "59"}},
        {"60", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {0, "0"}},
        {"1999", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {0, "0"}},
        {"2000", {2000, "2000"}, {1, "1"}, {1, "1"}, {0, "0"}, {0, "0"}},
    };
    // The rows share one form, so each row sets the five fields anew, and nothing of the row
    // before reaches its result.
    for (const auto& row : table) {
        SCOPED_TRACE(std::string("typed \"") + row.typed + "\"");
        for (Fl_Input* input : {formOf(app).inputYear, formOf(app).inputMonth, formOf(app).inputDay, formOf(app).inputHour, formOf(app).inputMinute})
            input->value(row.typed);
        // Reading the form also changes it: a corrected value is put back into its field. That is
        // why each row checks both the number held and the text shown.
        app->inside().settings = widgetsToSettings(formOf(app), app->inside().settings);
        EXPECT_EQ(app->inside().settings.year, row.year.value);
        EXPECT_STREQ(formOf(app).inputYear->value(), row.year.shown);
        EXPECT_EQ(app->inside().settings.month, row.month.value);
        EXPECT_STREQ(formOf(app).inputMonth->value(), row.month.shown);
        EXPECT_EQ(app->inside().settings.day, row.day.value);
        EXPECT_STREQ(formOf(app).inputDay->value(), row.day.shown);
        EXPECT_EQ(app->inside().settings.hour, row.hour.value);
        EXPECT_STREQ(formOf(app).inputHour->value(), row.hour.shown);
        EXPECT_EQ(app->inside().settings.minute, row.minute.value);
        EXPECT_STREQ(formOf(app).inputMinute->value(), row.minute.shown);
    }
}

TEST_F(ConfigWindow, FieldsShowAsPlainDecimalsAndOptionsAsTheirWidgets)
{
    app->inside().settings = CameraSettings{};
    // These values are outside the ranges on purpose. settingsToWidgets does not correct them;
    // that happens when the form is read back further down. INT32_MIN also shows that the smallest
    // number is turned into text without overflow.
    app->inside().settings.year = 123456; app->inside().settings.month = -3; app->inside().settings.day = INT32_MIN;
    app->inside().settings.hour = 3; app->inside().settings.minute = 0;
    // A value that is not zero counts as on: 5 and -1 both tick their boxes. A resolution of 7
    // selects item 1, the last in the list, and not an entry past its end.
    app->inside().settings.motion = 5; app->inside().settings.showDateTime = 0; app->inside().settings.resolution = 7; app->inside().settings.loopRecord = -1;
    settingsToWidgets(formOf(app), app->inside().settings);
    EXPECT_STREQ(formOf(app).inputYear->value(), "123456");  // beyond the typing limit, shown in full
    EXPECT_STREQ(formOf(app).inputMonth->value(), "-3");
    EXPECT_STREQ(formOf(app).inputDay->value(), "-2147483648");
    EXPECT_STREQ(formOf(app).inputHour->value(), "3");
    EXPECT_STREQ(formOf(app).inputMinute->value(), "0");
    EXPECT_EQ(formOf(app).checkMotion->value(), 1);
    EXPECT_EQ(formOf(app).checkShowDateTime->value(), 0);
    EXPECT_EQ(formOf(app).choiceResolution->value(), 1);
    EXPECT_EQ(formOf(app).checkLoopRecord->value(), 1);

    // On the way back the out-of-range numbers are corrected and the options come down to what a
    // widget can hold: -3 and INT32_MIN become 1, motion 5 becomes 1, resolution 7 becomes 1. The
    // year has no upper limit here, so 123456 comes through unchanged.
    app->inside().settings = widgetsToSettings(formOf(app), app->inside().settings);
    EXPECT_EQ(app->inside().settings.year, 123456);
    EXPECT_EQ(app->inside().settings.month, 1);
    EXPECT_EQ(app->inside().settings.day, 1);
    EXPECT_EQ(app->inside().settings.motion, 1);
    EXPECT_EQ(app->inside().settings.resolution, 1);
    EXPECT_EQ(app->inside().settings.loopRecord, 1);
}

TEST_F(ConfigWindow, SetNowTakesTheClockAndKeepsTheOptionsOfTheLastTransfer)
{
    app->inside().settings = CameraSettings{};
    app->inside().settings.year = 2001; app->inside().settings.month = 2; app->inside().settings.day = 3;
    // The 44 seconds are there to be seen going: Set now must leave 0. The four options are the
    // opposite of what the form shows for a rejected file, so falling back to those defaults would
    // be noticed.
    app->inside().settings.second = 44; app->inside().settings.motion = 0; app->inside().settings.showDateTime = 1;
    app->inside().settings.resolution = 1; app->inside().settings.loopRecord = 0;
    settingsToWidgets(formOf(app), app->inside().settings);
    formOf(app).checkMotion->value(1);  // changed on screen only, not yet transferred
    formOf(app).choiceResolution->value(0);

    // The clock is read before and after the press because the minute may turn in between. The
    // result has to match one of the two readings.
    CameraSettings before, after;
    settingsFromClock(before, KeepOptions::no);
    press(formOf(app).buttonSetNow);
    settingsFromClock(after, KeepOptions::no);

    const CameraSettings& s = app->inside().settings;
    // Each reading is compared as a whole. With 10:59 before and 11:00 after, either passes, but a
    // mixture such as 10:00 does not, which a comparison field by field would let through.
    const bool matchesClock =
        (s.year == before.year && s.month == before.month && s.day == before.day && s.hour == before.hour &&
         s.minute == before.minute) ||
        (s.year == after.year && s.month == after.month && s.day == after.day && s.hour == after.hour &&
         s.minute == after.minute);
    EXPECT_TRUE(matchesClock);
    EXPECT_EQ(s.second, 0);
    EXPECT_EQ(s.motion, 0);
    EXPECT_EQ(s.showDateTime, 1);
    EXPECT_EQ(s.resolution, 1);
    EXPECT_EQ(s.loopRecord, 0);
    // The tick set on screen just before is gone: Set now fills the form from the settings held,
    // not from the widgets.
    EXPECT_EQ(formOf(app).checkMotion->value(), 0);
    EXPECT_EQ(formOf(app).choiceResolution->value(), 1);
    EXPECT_EQ(std::string(formOf(app).inputMinute->value()), std::to_string(s.minute));
    EXPECT_TRUE(formOf(app).buttonSetNow->active());
}

// What the form shows once run has read the file, before anything is pressed.
struct FormAtStart {
    // The texts are copies, because they are compared after the window has been hidden.
    // readFormAndClose fills the structure by position, so a member added or moved here must be
    // added or moved in its list too.
    std::string year, month, day, hour, minute;
    int motion, showDateTime, resolution, loopRecord;
    std::string note;
    bool yearSelected;  // typing replaces the year
};

bool allSelected(const Fl_Input* input)
{
#if FL_API_VERSION >= 10400
    // FLTK has a different name for the cursor's position from 1.4 on; the value is the same.
    const int cursor = input->insert_position();
#else
    const int cursor = input->position();
#endif
    // The selection runs between cursor and mark, and either may be the left end. For "2000" both
    // 0 and 4 or 4 and 0 count as selected. An empty field has nothing to select and gives false.
    return input->size() > 0 && std::min(cursor, input->mark()) == 0 && std::max(cursor, input->mark()) == input->size();
}

// Handed to a timer as a void pointer, so the object must stay alive until the timer has run. Both
// users keep it on the stack across app->run(), which ends through that same timer.
struct RunSeen {
    ConfigApp* app;
    FormAtStart form;
};

void readFormAndClose(void* data)
{
    RunSeen* seen = static_cast<RunSeen*>(data);
    ConfigApp* app = seen->app;
    // The order is that of FormAtStart's members. A label may be null, and a std::string made from
    // null is undefined behaviour, so the note falls back to an empty text.
    seen->form = {formOf(app).inputYear->value(),   formOf(app).inputMonth->value(),         formOf(app).inputDay->value(),
                  formOf(app).inputHour->value(),   formOf(app).inputMinute->value(),        formOf(app).checkMotion->value(),
                  formOf(app).checkShowDateTime->value(), formOf(app).choiceResolution->value(), formOf(app).checkLoopRecord->value(),
                  formOf(app).boxNote->label() ? formOf(app).boxNote->label() : "", allSelected(formOf(app).inputYear)};
    // With its last window hidden, FLTK's loop ends, and app->run() returns to the test.
    formOf(app).window->hide();
}

// Runs the window on a "time.txt" holding line and returns what it showed at start.
FormAtStart formAfterRunOn(ConfigApp* app, const char* line)
{
    // The file has to be there before run, which reads it. The timer is queued before run as well,
    // because run does not return until the window is closed.
    writeBytes("time.txt", line);
    RunSeen seen{app, {}};
    Fl::add_timeout(0.05, readFormAndClose, &seen);
    EXPECT_EQ(app->run(), 0);
    return seen.form;
}

bool showsDateAndTime(const FormAtStart& form, const CameraSettings& clock)
{
    // The fields show plain decimals without leading zeros, as std::to_string gives them: 7 and
    // not 07.
    return form.year == std::to_string(clock.year) && form.month == std::to_string(clock.month) &&
           form.day == std::to_string(clock.day) && form.hour == std::to_string(clock.hour) &&
           form.minute == std::to_string(clock.minute);
}

TEST_F(ConfigWindow, RunShowsTheFileCorrectedBeforeAnyAction)
{
    // Each part of the date and time is just out of range, so each is corrected by itself: 1999 to
    // 2000, month 13 to 1, day 32 to 1, hour 24 to 0, minute 60 to 0. A motion of 3 counts as on.
    // The line still has the right form, so its options are used.
    const FormAtStart form = formAfterRunOn(app, "1999-13-32 24:60:59 motion:3 N1N\r\n");
    EXPECT_EQ(form.year, "2000");
    EXPECT_EQ(form.month, "1");
    EXPECT_EQ(form.day, "1");
    EXPECT_EQ(form.hour, "0");
    EXPECT_EQ(form.minute, "0");
    EXPECT_EQ(form.motion, 1);
    EXPECT_EQ(form.showDateTime, 0);
    EXPECT_EQ(form.resolution, 1);
    EXPECT_EQ(form.loopRecord, 0);
    EXPECT_EQ(form.note, "file's date, not the clock: 1999-13-32 24:60");  // the file's own values, said to be its
    EXPECT_TRUE(form.yearSelected);
    EXPECT_EQ(fileBytes("time.txt"), "1999-13-32 24:60:59 motion:3 N1N\r\n");  // nothing written
}

TEST_F(ConfigWindow, RunShowsTheClockAndDefaultOptionsForARejectedFile)
{
    // Date, time and flags are recognised, the motion group is not: nothing of the line is kept.
    CameraSettings before, after;
    settingsFromClock(before, KeepOptions::no);
    // The capital M alone makes the line invalid. The options expected below are the defaults, and
    // not the N1N that stands in the line.
    const FormAtStart form = formAfterRunOn(app, "2019-03-04 05:06:07 Motion:1 N1N\r\n");
    settingsFromClock(after, KeepOptions::no);
    // The form has to match one reading of the clock in full, so that a minute turning during the
    // run does not fail the test.
    EXPECT_TRUE(showsDateAndTime(form, before) || showsDateAndTime(form, after))
        << form.year << "-" << form.month << "-" << form.day << " " << form.hour << ":" << form.minute;
    EXPECT_EQ(form.motion, 0);
    EXPECT_EQ(form.showDateTime, 1);
    EXPECT_EQ(form.resolution, 0);
    EXPECT_EQ(form.loopRecord, 1);
    EXPECT_EQ(form.note, "follows the clock");
    EXPECT_TRUE(form.yearSelected);
}

TEST_F(ConfigWindow, WriteSavesWhatTheFormShowsAndReportsSuccess)
{
    formOf(app).inputYear->value("2021");
    formOf(app).inputMonth->value("13");
    formOf(app).inputDay->value("07");
    formOf(app).inputHour->value("14");
    formOf(app).inputMinute->value("60");
    formOf(app).checkMotion->value(1);
    formOf(app).checkShowDateTime->value(0);
    formOf(app).choiceResolution->value(1);
    formOf(app).checkLoopRecord->value(0);
    // The default place could be too near the screen's edge for a dialog to be centred over the
    // window.
    formOf(app).window->position(400, 300);  // room around it for the dialog to be centred
    Fl::flush();

    DialogSeen seen;
    seen.app = app;
    // The timer is queued before the press because the dialog opens inside the event loop that
    // waitForWork runs. Nobody else would close it there. It fills seen with what the dialog
    // looked like and then closes it.
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    waitForWork();

    // The month 13 and the minute 60 are corrected before the file is written, to 01 and 00, and
    // the form shows the same afterwards. The day keeps its typed "07", because 7 is in range.
    EXPECT_EQ(fileBytes("time.txt"), "2021-01-07 14:00:00 motion:1 N1N\r\n");
    EXPECT_STREQ(formOf(app).inputMonth->value(), "1");
    EXPECT_STREQ(formOf(app).inputDay->value(), "07");
    EXPECT_STREQ(formOf(app).inputMinute->value(), "0");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Success");
    EXPECT_EQ(seen.message, "Data written to file successfully.\ntime.txt in " + scratch.path +
                                ": 2021-01-07 14:00, date not shown, no loop recording, motion detection on, 720p");
    EXPECT_EQ(seen.glyph, "i");
    EXPECT_EQ(seen.messageSize, 12);  // the themed dialog, styled as the window
    EXPECT_EQ(seen.messageColor, theme::labelColor);
    EXPECT_EQ(seen.windowColor, theme::windowColor);
    EXPECT_FALSE(seen.writeActive);  // inactive while its message box is up
    EXPECT_EQ(seen.otherButton, "");   // no Eject for a folder that is not a card
    // The window's dialog: centred over it, typed as a dialog and transient for it.
    const Fl_Window* window = formOf(app).window;
    // One pixel either way is allowed, for halving an odd width or height rounds.
    EXPECT_NEAR(seen.centreX, window->x() + window->w() / 2, 1);
    EXPECT_NEAR(seen.centreY, window->y() + window->h() / 2, 1);
    EXPECT_TRUE(seen.typedDialog);
    EXPECT_EQ(seen.transientFor, fl_xid(window));
    EXPECT_TRUE(formOf(app).buttonWrite->active());
}

TEST_F(ConfigWindow, WriteThatCannotOpenTheFileReportsFailureWithTheReason)
{
    // A folder with the file's name makes opening it fail for root too. Permission bits would not
    // do that, and the test may run as root.
    ASSERT_EQ(mkdir("time.txt", 0755), 0);
    DialogSeen seen;
    seen.app = app;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    waitForWork();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Failure");
    EXPECT_EQ(seen.message, "Failed to write file, check write protection or permission.\nIs a directory");
    EXPECT_EQ(seen.glyph, "!");
    EXPECT_FALSE(seen.writeActive);
    EXPECT_TRUE(formOf(app).buttonWrite->active());

    // The reason adds one line, no more, and the dialog grows only by it.
    DialogSeen bare;
    bare.app = app;
    Fl::add_timeout(0.05, closeDialogWhenShown, &bare);
    // This calls the report directly with an empty outcome, so there is no system reason to add.
    // It returns after the timer has closed the dialog, which is why bare can be read on the next
    // line.
    reportWrite(WriteOutcome{}, "", false, false);
    EXPECT_EQ(bare.message, "Failed to write file, check write protection or permission.");
    // fl_height measures the font set last, so the message's own font is set first. The dialog may
    // then be taller by one line of that font at most.
    fl_font(seen.messageFont, seen.messageSize);
    EXPECT_EQ(seen.width, bare.width);
    EXPECT_GT(seen.height, bare.height);
    EXPECT_LE(seen.height, bare.height + fl_height());
}

// A key as the toolkit delivers it to the window that has the keyboard.
void pressKey(Fl_Window* window, int key, int state = 0)
{
    // Static, because Fl::e_text keeps pointing at it after this function has returned. The second
    // character stays zero and ends the string.
    static char text[2];
    // A key below 128 is its own character. Tab and the two Enter keys send the control character
    // a keyboard gives. Other keys, such as BackSpace, carry no text and a length of 0.
    text[0] = key == FL_Tab ? '\t' : key == FL_Enter || key == FL_KP_Enter ? '\r' : key < 128 ? char(key) : 0;
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = text;
    Fl::e_length = text[0] ? 1 : 0;
    // FLTK offers the key to the focused widget first and, when nobody takes it, once more as a
    // shortcut. So the caller must set the focus before it presses.
    Fl::handle(FL_KEYBOARD, window);
}

// Selects the field's text and types text into it, key by key, as the user does.
void typeInto(Fl_Input* input, const std::string& text)
{
    // The focus comes before the selection, for an FLTK field may move its cursor when it takes
    // the focus, depending on the last key.
    Fl::focus(input);
#if FL_API_VERSION >= 10400
    // The cursor is at the start and the mark at the end, so the first character typed replaces
    // the old text. With an empty text nothing is typed, and the field is left focused and
    // selected.
    input->insert_position(0, input->size());
#else
    input->position(0, input->size());
#endif
    for (char c : text)
        pressKey(input->window(), c);
}

TEST_F(ConfigWindow, TabWalksEveryControlInChildOrderAndShiftTabBack)
{
    Fl::focus(formOf(app).inputYear);
    // The order as seen from Year, which is itself the last entry, so the walk closes the circle
    // after twelve steps. The note and the footer are children too, but boxes take no focus and
    // are passed over.
    const Fl_Widget* forward[] = {formOf(app).inputMonth,       formOf(app).inputDay,          formOf(app).buttonSetNow,
                                  formOf(app).inputHour,        formOf(app).inputMinute,       formOf(app).checkShowDateTime,
                                  formOf(app).checkLoopRecord,  formOf(app).checkMotion,       formOf(app).choiceResolution,
                                  formOf(app).buttonWrite,      formOf(app).buttonFolder,      formOf(app).inputYear};
    for (const Fl_Widget* next : forward) {
        pressKey(formOf(app).window, FL_Tab);
        EXPECT_EQ(Fl::focus(), next) << (next->label() ? next->label() : "");
    }
    // From Year back through Folder, Write, the choice, ... Month, and round to Year again.
    for (int i = 10; i >= -1; --i) {
        // The walk forward ended on Year, entry 11, so the first step back must reach entry 10,
        // Folder, and the one for i = 0 Month. At i = -1 the index wraps to 11, and Year is
        // reached again.
        const Fl_Widget* previous = forward[i >= 0 ? i : 11];
        pressKey(formOf(app).window, FL_Tab, FL_SHIFT);
        EXPECT_EQ(Fl::focus(), previous) << (previous->label() ? previous->label() : "");
    }
}

TEST_F(ConfigWindow, SpaceTogglesTheFocusedCheckButtonOnly)
{
    formOf(app).checkLoopRecord->value(0);
    formOf(app).checkMotion->value(0);
    Fl::focus(formOf(app).checkLoopRecord);
    pressKey(formOf(app).window, ' ');
    EXPECT_EQ(formOf(app).checkLoopRecord->value(), 1);
    EXPECT_EQ(formOf(app).checkMotion->value(), 0);
    pressKey(formOf(app).window, ' ');
    EXPECT_EQ(formOf(app).checkLoopRecord->value(), 0);
}

TEST_F(ConfigWindow, ReturnAndKeypadEnterWriteFromAnyControl)
{
    // The cases mix an input, a check button, the choice and a push button, because each handles
    // keys in its own way and could keep Return for itself. On Set now, Return must write and not
    // set the clock.
    const struct {
        Fl_Widget* focus;
        int key;
    } cases[] = {
        {formOf(app).inputMinute, FL_Enter},   {formOf(app).checkMotion, FL_Enter}, {formOf(app).choiceResolution, FL_KP_Enter},
        {formOf(app).buttonSetNow, FL_Enter},  {formOf(app).inputYear, FL_KP_Enter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus->label());
        // The file of the case before has to go, or it would satisfy the check below even if this
        // key wrote nothing.
        std::remove("time.txt");
        formOf(app).inputYear->value("2024");
        formOf(app).inputMinute->value("61");
        Fl::focus(c.focus);
        DialogSeen seen;
        seen.app = app;
        Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
        pressKey(formOf(app).window, c.key);
        waitForWork();
        // seen ends with this turn of the loop. If no dialog came, the timer would still be queued
        // and would later write into an object that is gone.
        Fl::remove_timeout(closeDialogWhenShown, &seen);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "Success");
        EXPECT_EQ(fileBytes("time.txt").substr(0, 4), "2024");
        EXPECT_STREQ(formOf(app).inputMinute->value(), "0");  // read back and corrected as by a click on Write
    }
}

TEST_F(ConfigWindow, ReturnWithCtrlOrAnInactiveWriteWritesNothing)
{
    Fl::focus(formOf(app).inputDay);
    pressKey(formOf(app).window, FL_Enter, FL_CTRL);
    // Deactivating the button gives the same state as a Write under way, without starting one.
    formOf(app).buttonWrite->deactivate();  // a Write under way
    pressKey(formOf(app).window, FL_Enter);
    struct stat info;
    // stat returns 0 for a file that exists, so any other result means that neither key made one.
    EXPECT_NE(stat("time.txt", &info), 0);
}

// The focus mark: an outline in the label colour on the focused control's edges.
bool markedAt(const Pixels& p, const Fl_Widget* w)
{
    // The last row and column are at y + h - 1 and x + w - 1: a field at 5,5 of 50 by 20 covers x
    // 5 to 54 and y 5 to 24. One pixel of another colour on an edge is enough for false, so a
    // partial outline does not count.
    const Rgb mark = rgbOf(w->labelcolor());
    for (int x = w->x(); x < w->x() + w->w(); ++x)
        if (p.at(x, w->y()) != mark || p.at(x, w->y() + w->h() - 1) != mark)
            return false;
    for (int y = w->y(); y < w->y() + w->h(); ++y)
        if (p.at(w->x(), y) != mark || p.at(w->x() + w->w() - 1, y) != mark)
            return false;
    return true;
}

TEST_F(ConfigWindow, TheFocusedControlAloneCarriesTheMark)
{
    Fl_Widget* controls[] = {formOf(app).inputYear, formOf(app).buttonSetNow, formOf(app).checkShowDateTime, formOf(app).buttonWrite};
    Fl_Widget* all[] = {formOf(app).inputYear, formOf(app).inputMonth, formOf(app).inputDay, formOf(app).buttonSetNow, formOf(app).inputHour,
                        formOf(app).inputMinute, formOf(app).checkShowDateTime, formOf(app).checkLoopRecord, formOf(app).checkMotion,
                        formOf(app).buttonWrite};
    for (Fl_Widget* focused : controls) {
        SCOPED_TRACE(focused->label());
        Fl::focus(focused);
        const Pixels p = readWindow(formOf(app).window);
        // Each control is checked and not just the focused one, so a mark left behind by the
        // previous turn of the loop is found too.
        for (Fl_Widget* w : all)
            EXPECT_EQ(markedAt(p, w), w == focused) << w->label();
        // Inside the mark the control draws as without it: no dotted rectangle on a button.
        if (focused == formOf(app).buttonSetNow) {
            // One row of pixels, 3 below the top edge, is read across the button. For Set now at x
            // 310 and 180 wide that is x 313 to 485. The bounds keep clear of the outline and the
            // raised edge, and a dotted rectangle would show up as pixels of another colour.
            for (int x = focused->x() + 3; x < focused->x() + focused->w() - 4; ++x)
                EXPECT_EQ(p.at(x, focused->y() + 3), grey(51)) << x;
        }
    }
}

TEST_F(ConfigWindow, TheWindowCallbackHidesTheWindowAndSavesNothing)
{
    formOf(app).window->do_callback();
    EXPECT_FALSE(formOf(app).window->shown());
    struct stat info;
    EXPECT_NE(stat("time.txt", &info), 0);
    ConfigApp::widgetCallback(formOf(app).inputYear, app);  // no action for the other widgets
    // The user data may be null here: the callback then does nothing, although the widget is
    // Write.
    ConfigApp::widgetCallback(formOf(app).buttonWrite, nullptr);  // nor without the application
    EXPECT_NE(stat("time.txt", &info), 0);
}

TEST_F(ConfigWindow, WriteTooltipNamesTheFileAndFollowsAHandedOverFolder)
{
    const std::string here = std::filesystem::current_path().string();
    ASSERT_NE(formOf(app).buttonWrite->tooltip(), nullptr);
    EXPECT_EQ(std::string(formOf(app).buttonWrite->tooltip()), here + "/time.txt\nAlt+S or Return");

    // An "@" would start a symbol in the tooltip; it is doubled to show as itself.
    const std::string card = here + "/card@1";
    ASSERT_EQ(mkdir(card.c_str(), 0700), 0);
    // The minute 65 is out of range, so the 0 expected below shows that a folder handed over gets
    // the same corrections as the one at start.
    writeBytes(card + "/time.txt", "2031-02-13 04:65:00 motion:1 N1N\r\n");
    ASSERT_TRUE(ConfigApp::takeFolder(card, app));
    waitForWork();
    EXPECT_EQ(std::string(formOf(app).buttonWrite->tooltip()), here + "/card@@1/time.txt\nAlt+S or Return");
    // The path itself keeps its single "@". The doubling is for the tooltip's text alone and must
    // not reach the name of the file opened.
    EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
    // Read as at start, corrected.
    EXPECT_STREQ(formOf(app).inputMonth->value(), "2");
    EXPECT_STREQ(formOf(app).inputMinute->value(), "0");
    EXPECT_EQ(app->inside().settings.minute, 0);
    EXPECT_EQ(formOf(app).choiceResolution->value(), 1);
}

TEST_F(ConfigWindow, FooterNamesTheFolderAndItsState)
{
    const std::string here = std::filesystem::current_path().string();
    const char* savedHome = std::getenv("HOME");
    // Copied now, because the setenv below may make the pointer from getenv invalid.
    const std::string oldHome = savedHome ? savedHome : "";
    // With the working directory as home, paths under it are shown from "~" on, whatever folder
    // the test runs in.
    setenv("HOME", here.c_str(), 1);

    // "@" shows as itself: the line is drawn without the toolkit's symbols.
    const std::string folder = here + "/card@1";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(ConfigApp::takeFolder(folder, app));
    // Checked before waitForWork: the footer names the new folder at once and does not wait for
    // its file to be read.
    EXPECT_EQ(footer(), "~/card@1 (not a card)");
    waitForWork();
    // The state is given to the footer directly, without a Write, so its text can be checked
    // without depending on how long a Write takes.
    app->inside().footer.showState(WindowState::writing);
    EXPECT_EQ(footer(), "Writing\xE2\x80\xA6 ~/card@1 (not a card)");
    app->inside().footer.showState(WindowState::ready);
    app->inside().footer.showGone(true);
    EXPECT_EQ(footer(), "~/card@1 (card removed)");
    app->inside().footer.showFolder(folder, true);  // a new folder is not gone
    EXPECT_EQ(footer(), "~/card@1");

    // Too long for the line: drawn shortened in the middle, its end kept, within the box.
    std::string deep = here;
    // Twelve nested folders, folder0 to folder11, make the text 112 characters long with the "~"
    // and the ending, too wide for the footer's box.
    for (int i = 0; i < 12; ++i) {
        deep += "/folder" + std::to_string(i);
        ASSERT_TRUE(std::filesystem::create_directory(deep));
    }
    ASSERT_TRUE(ConfigApp::takeFolder(deep, app));
    EXPECT_EQ(footer(), "~" + deep.substr(here.size()) + " (not a card)");  // in full
    const std::string line = app->inside().footer.shownText();
    EXPECT_EQ(line.rfind("~/folder0/", 0), 0u) << line;
    EXPECT_NE(line.find("\xE2\x80\xA6"), std::string::npos) << line;
    // The ending is 22 characters: 9 for "/folder11" and 13 for " (not a card)". The deepest
    // folder and the state must stay readable when the middle is cut.
    EXPECT_EQ(line.substr(line.size() - 22), "/folder11 (not a card)") << line;
    // fl_width measures in the font set last, so the footer's own font comes first.
    fl_font(formOf(app).boxFooter->labelfont(), formOf(app).boxFooter->labelsize());
    EXPECT_LE(fl_width(line.c_str()), formOf(app).boxFooter->w() - 6);
    // The lower bound keeps the cut from taking too much. In the box of 425 pixels the text may
    // use 419, and it must fill more than that less the width of three "M".
    EXPECT_GT(fl_width(line.c_str()), formOf(app).boxFooter->w() - 6 - 3 * fl_width("M")) << "shortened more than needed";
    app->inside().footer.showFolder(here, false);
    EXPECT_EQ(app->inside().footer.shownText(), "~ (not a card)");  // what fits stays whole

    // HOME belongs to the whole process, so it is put back for the tests that run after this one.
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(ConfigWindow, WriteRunsOffTheEventLoopAndAFolderHandedOverMeanwhileIsOpenedAfterIt)
{
    const std::string here = std::filesystem::current_path().string();
    const std::string card = here + "/card";
    ASSERT_EQ(mkdir(card.c_str(), 0700), 0);
    const std::string cardLine = "2031-02-13 04:05:00 motion:1 N1N\r\n";
    // The card's folder has a different file of its own, so a Write that followed the new folder
    // would be seen in its bytes.
    writeBytes(card + "/time.txt", cardLine);
    formOf(app).inputYear->value("2024");
    const std::string footerBefore = footer();

    DialogSeen seen;
    seen.app = app;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    // Back in the event loop before the Write has ended: it shows that it writes.
    EXPECT_TRUE(app->inside().controller.busy());
    // This holds even when the disk is quick: the end of the Write reaches the window through the
    // event loop, and the test has not run the loop since the press.
    EXPECT_FALSE(formOf(app).buttonWrite->active());
    EXPECT_NE(footer(), footerBefore);
    press(formOf(app).buttonWrite);  // an inactive Write starts nothing

    // Accepted, though not opened yet. The return value says that the folder was taken over, not
    // that the window already shows it.
    ASSERT_TRUE(ConfigApp::takeFolder(card, app));
    EXPECT_EQ(app->inside().settingsPath, here + "/time.txt") << "the folder waits for the Write";
    waitForWork();

    EXPECT_EQ(fileBytes(here + "/time.txt").substr(0, 4), "2024");
    EXPECT_EQ(fileBytes(card + "/time.txt"), cardLine);
    EXPECT_EQ(seen.title, "Success");
    // Reported while the window still showed the folder written, and named it.
    EXPECT_EQ(seen.pathWhileShown, here + "/time.txt");
    EXPECT_EQ(seen.message.rfind("Data written to file successfully.\ntime.txt in " + here + ": ", 0), 0u) << seen.message;
    // By the time waitForWork returns, three things have happened in order: the Write, its report,
    // and the opening of the folder that waited, with its file read into the form.
    EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
    EXPECT_STREQ(formOf(app).inputYear->value(), "2031");
    EXPECT_STREQ(formOf(app).inputMonth->value(), "2");
    EXPECT_NE(footer(), footerBefore);  // the card's folder now
    EXPECT_TRUE(formOf(app).buttonWrite->active());
}

TEST_F(ConfigWindow, AWriteStillRunningWhenTheWindowGoesIsFinishedWithoutItsReport)
{
    formOf(app).inputYear->value("2024");
    press(formOf(app).buttonWrite);
    delete app;  // waits for the Write; its ending, still queued, finds no window
    // The window is already deleted here, and null keeps the fixture from using the old pointer.
    app = nullptr;
    // Ten turns of up to 0.02 s give the queued ending its chance to be delivered. A report opened
    // by mistake would then be the modal window checked for below.
    for (int i = 0; i < 10; ++i)
        Fl::wait(0.02);
    EXPECT_EQ(fileBytes("time.txt").substr(0, 4), "2024");
    EXPECT_EQ(Fl::modal(), nullptr);
}

// Returned by value, because localtime gives a pointer to a buffer shared by its calls, which the
// next one may overwrite.
std::tm localAt(std::time_t when) { return *std::localtime(&when); }
std::tm localNow() { return localAt(std::time(nullptr)); }

std::string twoDigits(int value)
{
    char text[8];
    // The file has two digits for each hour and minute, so 7 becomes "07". A longer number is cut
    // by snprintf and does not run past the buffer.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

TEST_F(ConfigWindow, TheClockRunsInTheFormAndWriteTakesTheMinuteItRunsAt)
{
    press(formOf(app).buttonSetNow);
    EXPECT_TRUE(app->inside().followsClock);
    EXPECT_STREQ(formOf(app).boxNote->label(), "follows the clock");
    // Two turns, because one would pass even if the window asked for a single call and then never
    // again. Each turn must ask for the next.
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(clock.callAsked()) << "no call asked for at the turn of the minute";
        clock.turnMinute();
        const std::tm turned = localAt(clock.now());
        EXPECT_EQ(formOf(app).inputMinute->value(), std::to_string(turned.tm_min));
        EXPECT_EQ(formOf(app).inputHour->value(), std::to_string(turned.tm_hour));
    }

    // Written a minute later than the form last showed, its timer late: the minute written is the one it runs at.
    clock.pass(60);
    const std::tm written = localAt(clock.now());
    DialogSeen seen;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    waitForWork();
    // In "2021-01-07 14:00:00" the hour and minute are the 5 characters from position 11. They are
    // compared with the clock after the extra minute, which the form had not shown yet.
    EXPECT_EQ(fileBytes("time.txt").substr(11, 5), twoDigits(written.tm_hour) + ":" + twoDigits(written.tm_min));
}

TEST_F(ConfigWindow, ATimeTypedStopsTheClockAndIsWrittenAsTyped)
{
    press(formOf(app).buttonSetNow);
    ASSERT_TRUE(app->inside().followsClock);
    // The text must differ from the current minute, or the field would not count as changed: at
    // minute 7 it is 8, else 7. Both have one digit, so the file is expected to hold a 0 before
    // it.
    const std::string typed = localNow().tm_min == 7 ? "8" : "7";
    // value() does not run the field's callback as a key would, so Write itself has to notice that
    // the field no longer shows what the clock put there.
    formOf(app).inputMinute->value(typed.c_str());
    DialogSeen seen;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    waitForWork();
    EXPECT_EQ(fileBytes("time.txt").substr(14, 2), "0" + typed);
    EXPECT_FALSE(app->inside().followsClock);
    EXPECT_FALSE(clock.callAsked());  // nothing wakes the program for a clock not shown
    EXPECT_STREQ(formOf(app).boxNote->label(), "set by hand; Set now follows the clock");
    press(formOf(app).buttonSetNow);  // and Set now turns it on again
    EXPECT_TRUE(app->inside().followsClock);
}

TEST_F(ConfigWindow, ADayItsMonthLacksIsWrittenAsTheFirst)
{
    // Each day is within 1 to 31 and fails just because of its month; 2025 is a common year, so
    // its February has 28 days. Such a day becomes the 1st and not the month's last day:
    // 2026-02-30 is written as 2026-02-01.
    const char* dates[][3] = {{"2026", "2", "30"}, {"2026", "4", "31"}, {"2025", "2", "29"}};
    for (const auto& date : dates) {
        SCOPED_TRACE(std::string(date[0]) + "-" + date[1] + "-" + date[2]);
        formOf(app).inputYear->value(date[0]);
        formOf(app).inputMonth->value(date[1]);
        formOf(app).inputDay->value(date[2]);
        DialogSeen seen;
        Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
        press(formOf(app).buttonWrite);
        waitForWork();
        // The months have one digit here, so "-0" gives them the two digits of the file.
        EXPECT_EQ(fileBytes("time.txt").substr(0, 10), std::string(date[0]) + "-0" + date[1] + "-01");
        EXPECT_STREQ(formOf(app).inputDay->value(), "1");  // shown corrected, as every correction
    }
}

TEST_F(ConfigWindow, ADateOrTimeThatDoesNotExistIsShownCorrectedOnceItsFieldIsLeft)
{
    // field is the index into dateTimeInputs(), where 0 is the year. A row sets up the month and
    // day, types into that one field and names the text it must show once it is left.
    struct Row {
        const char* name;
        const char *month, *day;
        int field;  // 1 month, 2 day, 3 hour, 4 minute
        const char* typed;
        const char* shownOnLeaving;
    };
    const Row rows[] = {
        {"Feb 30", "2", "1", 2, "30", "1"},
        {"Apr 31", "4", "1", 2, "31", "1"},
        {"Feb 29 of a common year", "2", "1", 2, "29", "1"},
        {"Feb 28", "2", "1", 2, "28", "28"},
        {"month 13", "1", "5", 1, "13", "1"},
        {"month 2 under day 30", "1", "30", 1, "2", "2"},  // the day, not the month, is the one that does not exist
        {"hour 24", "1", "1", 3, "24", "0"},
        {"minute 60", "1", "1", 4, "60", "0"},
        {"minute 07", "1", "1", 4, "07", "07"},  // text in range stays as typed
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The year is set again for each row, because whether February 29 exists depends on it.
        formOf(app).inputYear->value("2025");
        formOf(app).inputMonth->value(row.month);
        formOf(app).inputDay->value(row.day);
        Fl_Input* field = formOf(app).dateTimeInputs()[row.field];
        typeInto(field, row.typed);
        // The correction waits until the field is left. Done at each key it would get in the way:
        // a first digit may be invalid on its own and valid with the second.
        EXPECT_STREQ(field->value(), row.typed);  // nothing changes under the typing
        pressKey(formOf(app).window, FL_Tab);
        // Makes sure that Tab did leave the field, for the correction checked next depends on it.
        EXPECT_NE(Fl::focus(), field);
        EXPECT_STREQ(field->value(), row.shownOnLeaving);
    }
    EXPECT_STREQ(formOf(app).inputDay->value(), "1");  // month 2 under day 30: the day corrected
}

TEST_F(ConfigWindow, TheNoteSaysSetByHandAtTheFirstKeyTyped)
{
    // The clock comes first, on the fixture's window. The second turn replaces that window with
    // one started on a file.
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "over a file's date" : "over the clock");
        if (fromFile) {
            // The old window goes first, and the file is written before the new one is made, so
            // that its run finds the file.
            delete app;
            writeBytes("time.txt", "2021-05-20 14:07:00 motion:0 Y0Y\r\n");
            app = new ConfigApp(clock);
            RunSeen seen{app, {}};
            Fl::add_timeout(0.05, readFormAndClose, &seen);
            app->run();
            // The timer hid the window to end run, so it is shown again before keys are sent to
            // it.
            formOf(app).window->show();
            EXPECT_EQ(seen.form.note, "file's date, not the clock: 2021-05-20 14:07");
        } else {
            press(formOf(app).buttonSetNow);
            EXPECT_STREQ(formOf(app).boxNote->label(), "follows the clock");
        }
        // An empty text types nothing: it just focuses the field and selects its content, which
        // the BackSpace below then deletes.
        typeInto(formOf(app).inputMinute, "");
        pressKey(formOf(app).window, FL_BackSpace);  // the first key that changes the field
        EXPECT_STREQ(formOf(app).boxNote->label(), "set by hand; Set now follows the clock");
        EXPECT_FALSE(app->inside().followsClock);
        press(formOf(app).buttonSetNow);
        EXPECT_STREQ(formOf(app).boxNote->label(), "follows the clock");
        // Leaving a field runs its check even when nothing was typed. That must not be taken for a
        // change, or walking through the form with Tab would stop the clock.
        pressKey(formOf(app).window, FL_Tab);  // a field left unchanged changes nothing
        EXPECT_STREQ(formOf(app).boxNote->label(), "follows the clock");
    }
}

TEST_F(ConfigWindow, ClosingDuringAWriteShowsTheOutcomeAndThenCloses)
{
    formOf(app).inputYear->value("2024");
    DialogSeen seen;
    seen.app = app;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    formOf(app).window->do_callback();  // Escape, or the close box, while the Write runs
    // The request to close is held back: hiding at once would lose the outcome of a Write that may
    // fail.
    EXPECT_TRUE(formOf(app).window->shown());
    EXPECT_EQ(footer().rfind("Writing\xE2\x80\xA6 ", 0), 0u) << footer();
    waitForWork();
    EXPECT_EQ(seen.title, "Success");
    EXPECT_EQ(seen.otherButton, "");  // nothing more to offer: the window closes
    EXPECT_FALSE(formOf(app).window->shown());
    EXPECT_EQ(fileBytes("time.txt").substr(0, 4), "2024");
}

TEST_F(ConfigWindow, AFolderWithoutAReadableFileKeepsWhatTheUserSet)
{
    const std::string here = std::filesystem::current_path().string();
    const std::string empty = here + "/empty", unreadable = here + "/unreadable", withFile = here + "/withFile";
    for (const std::string& folder : {empty, unreadable, withFile})
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    writeBytes(unreadable + "/time.txt", "not a line\r\n");
    writeBytes(withFile + "/time.txt", "2031-02-13 04:05:00 motion:0 Y0Y\r\n");
    // The ASSERTs return from this lambda and not from the test. waitForWork has to come before
    // the path is checked and the form read, since the folder's file is read off the event loop.
    const auto open = [this](const std::string& folder) {
        ASSERT_TRUE(ConfigApp::takeFolder(folder, app));
        waitForWork();
        ASSERT_EQ(app->inside().settingsPath, folder + "/time.txt");
    };
    // The options the other way round from their defaults, and a minute typed.
    formOf(app).checkMotion->value(1);
    formOf(app).checkShowDateTime->value(0);
    formOf(app).choiceResolution->value(1);
    formOf(app).checkLoopRecord->value(0);
    // A minute other than the one shown, so that typing it counts as a change by the user.
    const std::string minute = std::string(formOf(app).inputMinute->value()) == "7" ? "8" : "7";
    typeInto(formOf(app).inputMinute, minute);
    // A missing file and one that cannot be understood are treated alike: neither has values to
    // replace what the user has set.
    for (const std::string& folder : {empty, unreadable}) {
        SCOPED_TRACE(folder);
        open(folder);
        EXPECT_EQ(formOf(app).checkMotion->value(), 1);
        EXPECT_EQ(formOf(app).checkShowDateTime->value(), 0);
        EXPECT_EQ(formOf(app).choiceResolution->value(), 1);
        EXPECT_EQ(formOf(app).checkLoopRecord->value(), 0);
        EXPECT_EQ(formOf(app).inputMinute->value(), minute);
        // The typed time survives the change of folder because it was the user's. Starting the
        // clock here would overwrite it.
        EXPECT_FALSE(app->inside().followsClock);
        EXPECT_STREQ(formOf(app).boxNote->label(), "set by hand; Set now follows the clock");
    }
    // A readable file replaces the form; the next folder without one keeps its options
    // and takes the clock for the date that was the other folder's.
    open(withFile);
    EXPECT_EQ(formOf(app).checkMotion->value(), 0);
    EXPECT_EQ(formOf(app).checkLoopRecord->value(), 1);
    EXPECT_STREQ(formOf(app).inputYear->value(), "2031");
    // Changed by hand after the file was read, so the next folder must keep this and the file's
    // other options together.
    formOf(app).checkMotion->value(1);
    open(empty);
    EXPECT_EQ(formOf(app).checkMotion->value(), 1);
    EXPECT_EQ(formOf(app).checkLoopRecord->value(), 1);
    // The date in the form came from the other folder's file and was not typed, so it is not
    // carried over: the clock takes its place. Compare the typed minute above, which was kept.
    EXPECT_TRUE(app->inside().followsClock);
    EXPECT_STREQ(formOf(app).boxNote->label(), "follows the clock");
    EXPECT_NE(std::string(formOf(app).inputYear->value()), "2031");
    DialogSeen seen;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    press(formOf(app).buttonWrite);
    waitForWork();
    // The date, the time and the space after them take 20 characters, and the clock decides those.
    // The comparison starts behind them, at the options.
    EXPECT_EQ(fileBytes(empty + "/time.txt").substr(20), "motion:1 Y0Y\r\n");  // the options as the last file had them, motion as set
}
