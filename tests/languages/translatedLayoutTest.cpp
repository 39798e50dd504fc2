// The window and the Write report in the language the environment asks for
// (LANGUAGE, LANG; one run per catalog): every label fits its room at the
// window's fixed geometry, by the toolkit's own text measurement. With
// SCREENSHOTS set, the window and the reports are saved there as PNG files.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with its names

#include "app/locale.h"
#include "platform/cardEjectTexts.h"
#include "platform/textCatalog.h"
#include "platform/texts.h"
#include "tests/gui/screenPixels.h"
#include "tests/gui/windowFixture.h"
#include "tests/gui/windowSteps.h"
#include "tests/localeVariables.h"
#include "tests/scratchDirectory.h"
#include "ui/configApp.h"
#include "ui/formWidgets.h"
#include "ui/sourceNote.h"
#include "ui/writeReport.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdlib>
#include <functional>
#include <libintl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

const int gap = 2;  // the least room between a label and its neighbour

// The label as drawn: "&" marks the shortcut's letter and is not shown, "&&" shows one "&".
std::string shown(const char* label)
{
    std::string text;
    for (const char* c = label; *c; ++c) {
        if (*c == '&' && c[1] == '&')
            ++c;
        else if (*c == '&')
            continue;
        text += *c;
    }
    return text;
}

int labelWidth(const Fl_Widget* widget)
{
    fl_font(widget->labelfont(), widget->labelsize());
    int w = 0, h = 0;
    fl_measure(shown(widget->label()).c_str(), w, h, 0);
    return w;
}

// The pixels of text drawn alone in font, as bytes.
std::string drawn(Fl_Font font, int size, const std::string& text)
{
    const Pixels pixels = drawOffscreen(3 * size, 2 * size, FL_WHITE, [&] {
        fl_font(font, size);
        fl_color(FL_BLACK);
        fl_draw(text.c_str(), 2, 3 * size / 2);
    });
    std::string bytes;
    for (int y = 0; y < pixels.h(); ++y)
        for (int x = 0; x < pixels.w(); ++x) {
            const Rgb c = pixels.at(x, y);
            bytes += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        }
    return bytes;
}

void saveScreenshot(const Fl_Window* window, const std::string& name)
{
    const char* folder = std::getenv("SCREENSHOTS");
    if (!folder || !*folder)
        return;
    Fl::flush();
    XSync(fl_display, False);
    const std::string command = "import -window " + std::to_string(fl_xid(window)) + " '" + folder + "/" +
                                std::getenv("LANGUAGE") + "-" + name + ".png'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

class TranslatedLayout : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        // As the start does it: the texts' language, then the runtime locale and its face,
        // here those of the run's variables rather than of this machine's locale files.
        platform::chooseTextLanguage();
        bindtextdomain("tq7conf", CATALOGS);  // the build's, not those beside this test program
        selectLocale(environmentLanguage());
        platform::keepTextLanguage();
        setUpAsAtStart();
    }

    void SetUp() override
    {
        // In English every check below would pass without saying anything about the catalog.
        ASSERT_STRNE(tr("Year:"), "Year:") << "no catalog for LANGUAGE=" << std::getenv("LANGUAGE");
        WindowTest::SetUp();
    }
};

// The report on the screen, measured and saved before it is closed.
struct ReportSeen {
    std::string name;
    bool shown = false;
    int messageWidth = 0, messageRoom = 0;
    int buttons = 0;          // shown
    int buttonsTooNarrow = 0;  // of them, those whose label does not fit
};

void measureReport(void* data)
{
    ReportSeen* seen = static_cast<ReportSeen*>(data);
    Fl_Window* dialog = Fl::modal();
    if (!dialog || !dialog->shown()) {
        Fl::repeat_timeout(0.05, measureReport, data);
        return;
    }
    seen->shown = true;
    const Fl_Widget* message = dialog->child(0);  // the dialog's children: message, icon, buttons
    fl_font(message->labelfont(), message->labelsize());
    int h = 0;
    fl_measure(message->label(), seen->messageWidth, h, 0);
    seen->messageRoom = dialog->w() - message->x();
    for (int i = 2; i < dialog->children(); ++i) {
        const Fl_Widget* button = dialog->child(i);
        if (!button->visible())
            continue;
        ++seen->buttons;
        if (labelWidth(button) + 2 * gap > button->w() - Fl::box_dw(button->box()))
            ++seen->buttonsTooNarrow;
    }
    saveScreenshot(dialog, seen->name);
    dialog->hide();
}

}  // namespace

TEST_F(TranslatedLayout, EveryLabelFitsItsRoom)
{
    const FormWidgets& f = formOf(app);
    // Labels at the left of their field, right-aligned 3 pixels before it (the
    // toolkit's outside label): from the window's edge, or from the field before.
    const struct {
        const Fl_Widget* widget;
        int roomStart;
    } outside[] = {
        {f.inputYear, 0},
        {f.inputMonth, f.inputYear->x() + f.inputYear->w()},
        {f.inputDay, f.inputMonth->x() + f.inputMonth->w()},
        {f.inputHour, 0},
        {f.inputMinute, f.inputHour->x() + f.inputHour->w()},
        {f.choiceResolution, 0},
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(c.widget->label());
        EXPECT_LE(c.roomStart + gap + labelWidth(c.widget), c.widget->x() - 3);
    }
    // Check buttons draw their label after the box, whose side is the label size.
    for (const Fl_Widget* check : {f.checkShowDateTime, f.checkLoopRecord, f.checkMotion}) {
        SCOPED_TRACE(check->label());
        const int labelStart = Fl::box_dx(check->box()) + 2 + check->labelsize() + 2;
        EXPECT_LE(labelStart + labelWidth(check) + gap, check->w());
    }
    // Buttons centre theirs inside the frame.
    for (const Fl_Widget* button : {f.buttonSetNow, f.buttonWrite, f.buttonFolder}) {
        SCOPED_TRACE(button->label());
        EXPECT_LE(labelWidth(button) + 2 * gap, button->w() - Fl::box_dw(button->box()));
    }
    // The note beside Resolution, in each of its forms, inside its line (an aligned
    // label is drawn 3 pixels in from each side).
    CameraSettings read;
    read.year = 2026, read.month = 12, read.day = 31, read.hour = 23, read.minute = 59;
    for (const std::string& note : {sourceNote(nullptr, false, true), sourceNote(nullptr, false, false),
                                    sourceNote(&read, true, false), sourceNote(&read, false, false)}) {
        SCOPED_TRACE(note);
        fl_font(f.boxNote->labelfont(), f.boxNote->labelsize());
        EXPECT_LE(fl_width(note.c_str()), f.boxNote->w() - 6);
    }
    saveScreenshot(f.window, "window");
}

// A face draws the same box for every character it lacks: two characters of a
// label that look alike, or one that draws nothing, were not in its face.
TEST_F(TranslatedLayout, EveryLabelDrawsItsCharacters)
{
    const FormWidgets& f = formOf(app);
    const Fl_Widget* labelled[] = {f.inputYear, f.inputMonth, f.inputDay, f.inputHour,
                                   f.inputMinute, f.checkShowDateTime, f.checkLoopRecord,
                                   f.checkMotion, f.choiceResolution, f.buttonSetNow,
                                   f.buttonWrite, f.buttonFolder};
    const std::string blank = drawn(FL_FREE_FONT, 12, "");
    for (const Fl_Widget* widget : labelled) {
        SCOPED_TRACE(widget->label());
        std::map<std::string, std::string> glyphs;  // pixels -> the character drawn so
        const std::string text = shown(widget->label());
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
            const std::string character = text.substr(i, end - i);
            i = end;
            if (character.size() == 1 || character == "\xC2\xA0" || character == "\xE2\x80\xAF" ||
                character == "\xE3\x80\x80")
                continue;  // ASCII, which every face has, and the spaces, which draw nothing
            const std::string pixels = drawn(widget->labelfont(), widget->labelsize(), character);
            EXPECT_TRUE(pixels != blank) << character << " draws nothing";
            const auto seen = glyphs.emplace(pixels, character);
            EXPECT_TRUE(seen.second || seen.first->second == character)
                << character << " and " << seen.first->second << " look alike";
        }
    }
}

TEST_F(TranslatedLayout, ReportsFitTheirTextsAndButtons)
{
    WriteOutcome written;
    written.written = true;
    WriteOutcome failed;
    failed.failure = "Permission denied";
    CameraSettings line;
    line.year = 2027, line.month = 12, line.day = 31, line.hour = 23, line.minute = 59;
    const std::string where = whatWritten("/media/alice/Q7", "/media/alice/Q7", "/home/alice", line, true);
    const struct {
        const char* name;
        std::function<void()> report;
        int buttons;
    } reports[] = {
        {"success", [&] { reportWrite(written, where, true, false); }, 1},
        {"successEject", [&] { reportWrite(written, where, true, true); }, 2},
        {"failure", [&] { reportWrite(failed, std::string(), true, false); }, 1},
        {"ejected", [] { reportEject(true, std::string()); }, 1},
        {"ejectBusy", [] { reportEject(false, platform::ejectText::busy({"gedit", "vlc"})); }, 1},
    };
    for (const auto& r : reports) {
        ReportSeen seen;
        seen.name = r.name;
        SCOPED_TRACE(seen.name);
        Fl::add_timeout(0.05, measureReport, &seen);
        r.report();
        Fl::remove_timeout(measureReport, &seen);
        ASSERT_TRUE(seen.shown);
        EXPECT_LE(seen.messageWidth, seen.messageRoom);
        EXPECT_EQ(seen.buttons, r.buttons);
        EXPECT_EQ(seen.buttonsTooNarrow, 0);
    }
}
