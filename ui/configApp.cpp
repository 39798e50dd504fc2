#include "ui/configApp.h"

#include "look/Fl_Flat_Choice.H"
#include "look/fl_message_dialog.H"
#include "look/fl_scale.H"
#include "platform/instanceGuard.h"
#include "platform/removableCards.h"
#include "platform/windowFront.h"
#include "settings/fieldRanges.h"
#include "settings/settingsPath.h"
#include "ui/darkColours.h"
#include "ui/folderChooser.h"
#include "ui/formWindow.h"
#include "ui/wrappedLines.h"
#include "ui/writeReport.h"

#include "tq7version.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

const char* const programName = "Tessaran Q7 configurator";

// What the keyboard does at each control, shown as its tooltip.
const char* const inputKeys = "Tab: next, Shift+Tab: back, Return: write";
const char* const checkKeys = "Space: on or off";
const char* const choiceKeys = "Space: open the list, Up and Down: move, Return: pick";
const char* const setNowKeys = "Alt+N";
const char* const writeKeys = "Alt+S or Return";
const char* const folderKeys = "Choose the folder to write time.txt into (Alt+F)";

// Layout cursor steps, in pixels of a 96 dpi screen (the window is scaled once built).
const int margin = 5;
const int rowHeight = 20;
const int rowStep = rowHeight + margin;
const int labelGutter = 50;     // room for an input's or check button's label at its left
const int choiceGutter = 100;   // room for "Resolution:"
const int inputWidth = 50;
const int buttonWidth = 180;
const int checkWidth = 130;
const int choiceWidth = 100;
const int folderButtonWidth = 60;

// Every widget takes its label style from the window, so the window's four values restyle them all.
void labelLikeWindow(Fl_Widget* widget, const Fl_Widget* window)
{
    widget->labelfont(window->labelfont());
    widget->labelsize(window->labelsize());
    widget->labelcolor(window->labelcolor());
}

Fl_Input* addInput(int x, int y, const char* label, int maximumSize, const Fl_Widget* window, ConfigApp* app)
{
    Fl_Input* input = new Fl_Input(x, y, inputWidth, rowHeight, label);
    input->box(FL_THIN_UP_BOX);
    input->color(fl_darker(window->color()));
    labelLikeWindow(input, window);
    input->textfont(FL_COURIER);
    input->textsize(window->labelsize());
    input->textcolor(fieldTextColor);
    input->type(FL_INT_INPUT);
    input->maximum_size(maximumSize);
    input->tooltip(inputKeys);
    input->callback(ConfigApp::widgetCallback, app);
    return input;
}

// Buttons and check buttons are styled alike; the tooltip names the key that works them.
template <class Button>
Button* addButton(int x, int y, int w, const char* label, const char* keys, const Fl_Widget* window,
                  ConfigApp* app)
{
    Button* button = new Button(x, y, w, rowHeight, label);
    button->color(window->color(), fl_darker(window->color()));
    labelLikeWindow(button, window);
    button->tooltip(keys);
    button->callback(ConfigApp::widgetCallback, app);
    return button;
}

std::string decimal(int32_t value) { return std::to_string(value); }

// Tooltips draw "@" as the start of a symbol; "@@" draws it plainly.
std::string plainTooltip(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '@')
            escaped += c;
    }
    return escaped;
}

std::string workingDirectory()
{
    std::error_code ignored;
    return std::filesystem::current_path(ignored).u8string();  // read wide on Windows
}

}  // namespace

ConfigApp::ConfigApp(int argc, char** argv, const std::string& folder,
                     const std::optional<std::vector<std::string>>& cardsMounted)
    : argc(argc), argv(argv)
{
    std::snprintf(title, sizeof title, "%s v%s", programName, TQ7_VERSION_TEXT);
    buildWindow();
    cards = std::make_unique<CardFollower>(*this, cardsMounted ? *cardsMounted : platform::mountedCards());
    useFolder(folder.empty() ? workingDirectory() : folder);
    iconBig = platform::loadProgramIcon(64);
    iconSmall = platform::loadProgramIcon(16);
    if (window)
        platform::setWindowIcons(window, iconBig, iconSmall);
}

ConfigApp::~ConfigApp()
{
    cards.reset();  // its watch is on the window
    if (window) {
        window->clear();
        delete window;
    }
}

void ConfigApp::buildWindow()
{
    FormWindow* form = new FormWindow(500, 120, title);
    window = form;
    window->color(windowColor);
    window->labelfont(FL_FREE_FONT);
    window->labelsize(12);
    window->labelcolor(labelColor);

    tq7::fl_message_size_ = window->labelsize();
    tq7::fl_message_window_color_ = window->color();
    tq7::fl_message_text_color_ = window->labelcolor();
    tq7::fl_message_button_color_[0] = tq7::fl_message_button_color_[1] = window->color();
    tq7::fl_message_button_text_color_[0] = tq7::fl_message_button_text_color_[1] = window->labelcolor();

    window->begin();
    int y = margin;
    int x = margin + labelGutter;
    inputYear = addInput(x, y, "Year:", 4, window, this);
    x += inputWidth + labelGutter;
    inputMonth = addInput(x, y, "Month:", 2, window, this);
    x += inputWidth + labelGutter;
    inputDay = addInput(x, y, "Day:", 2, window, this);
    x += inputWidth + margin;
    buttonSetNow = addButton<Fl_Button>(x, y, buttonWidth, "Set &now ( date && time )", setNowKeys, window, this);

    y += rowStep;
    x = margin + labelGutter;
    inputHour = addInput(x, y, "Hour:", 2, window, this);
    x += inputWidth + labelGutter;
    inputMinute = addInput(x, y, "Minute:", 2, window, this);

    y += rowStep;
    x = margin + labelGutter;
    checkShowDateTime = addButton<Fl_Check_Button>(x, y, checkWidth, "Show date && time", checkKeys, window, this);
    x += checkWidth + margin;
    checkLoopRecord = addButton<Fl_Check_Button>(x, y, checkWidth, "Do loop record", checkKeys, window, this);
    x += checkWidth + margin;
    checkMotion = addButton<Fl_Check_Button>(x, y, checkWidth, "Motion detection", checkKeys, window, this);

    y += rowStep;
    x = margin + choiceGutter;
    Fl_Flat_Choice* choice = new Fl_Flat_Choice(x, y, choiceWidth, rowHeight, "Resolution:");
    choice->box(FL_NO_BOX);
    choice->color(window->color());
    choice->labelsize(window->labelsize());  // the label font stays the toolkit's default
    choice->labelcolor(window->labelcolor());
    choice->textfont(window->labelfont());
    choice->textsize(window->labelsize());
    choice->textcolor(fieldTextColor);
    choice->when(FL_WHEN_CHANGED);
    choice->add("1080p");
    choice->add("720p");
    choice->value(0);
    choice->tooltip(choiceKeys);
    choice->callback(widgetCallback, this);
    choiceResolution = choice;

    buttonWrite = addButton<Fl_Button>(buttonSetNow->x(), buttonSetNow->y() + buttonSetNow->h() + margin,
                                       buttonSetNow->w(), "Write(&Save) to file", writeKeys, window, this);

    // The footer line: the folder chooser's button, then the folder that Write writes into.
    y = window->h() - rowHeight;
    x = margin + folderButtonWidth + margin;
    boxFooter = new Fl_Box(x, y, window->w() - margin - x, rowHeight);
    boxFooter->color(window->color());
    labelLikeWindow(boxFooter, window);
    boxFooter->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    footer = std::make_unique<FooterLine>(boxFooter);
    buttonFolder = addButton<Fl_Button>(margin, y, folderButtonWidth, "&Folder\xE2\x80\xA6", folderKeys, window, this);
    window->end();

    form->returnButton = buttonWrite;
    window->callback(widgetCallback, this);
    fl_scale_window(window);  // laid out for 96 dpi; widgets added above are scaled with the rest
    window->show();
}

int ConfigApp::run()
{
    if (!window)
        return 0;
    // Read here, before the event loop: nothing waits for input yet, the first frame
    // shows the file's values, and a start spends no thread on it.
    CameraSettings read;
    const bool loaded = loadSettings(read, settingsPath.c_str());
    fillForm(read, loaded);
    platform::receiveHandOvers(window, takeFolder, this);
    if (!cardChoices.empty())
        cards->offer(cardChoices);
    const int result = Fl::run();
    platform::receiveHandOvers(window, nullptr, nullptr);
    return result;
}

void ConfigApp::useFolder(const std::string& folder)
{
    settingsPath = settingsPathIn(folder);
    buttonWrite->copy_tooltip((plainTooltip(wrappedLines(settingsPath, 64)) + "\n" + writeKeys).c_str());
    footer->showFolder(folder, cards->workIn(folder));
}

void ConfigApp::watchCards(bool follow, const std::vector<std::string>& choices)
{
    cards->start(follow);
    cardChoices = choices;
}

void ConfigApp::chooseFolder()
{
    const std::string folder = std::filesystem::u8path(settingsPath).parent_path().u8string();
    const std::string chosen = ::chooseFolder(folder, "Choose the folder for time.txt");
    if (chosen.empty())
        return;
    cards->stopFollowing();  // the user said where
    openFolder(chosen);
}

void ConfigApp::openFolder(const std::string& folder)
{
    if (fileWork.runs()) {
        waitingFolder = folder;  // the latest one counts
        return;
    }
    useFolder(folder);
    readForm();
}

void ConfigApp::openWaitingFolder()
{
    if (waitingFolder.empty())
        return;
    const std::string folder = waitingFolder;
    waitingFolder.clear();
    openFolder(folder);
}

void ConfigApp::readForm()
{
    struct Read {
        CameraSettings settings;
        bool loaded = false;
    };
    const auto read = std::make_shared<Read>();
    const std::string path = settingsPath;
    fileWork.start([read, path] { read->loaded = loadSettings(read->settings, path.c_str()); },
                   [this, read] { fillForm(read->settings, read->loaded); });
    updateWriteButton();
}

void ConfigApp::fillForm(const CameraSettings& read, bool loaded)
{
    settings = read;
    if (!loaded)
        settingsFromClock(settings, 0);
    settingsToWidgets();
    widgetsToSettings();  // values from the file are shown and held corrected from the start
    openWaitingFolder();
    updateWriteButton();
}

void ConfigApp::write()
{
    widgetsToSettings();
    struct Outcome {
        bool written = false;
        std::string failure;
    };
    const auto outcome = std::make_shared<Outcome>();
    const CameraSettings line = settings;
    const std::string path = settingsPath;
    const bool started = fileWork.start(
        [outcome, line, path] { outcome->written = saveSettings(line, path.c_str(), &outcome->failure); },
        [this, outcome] { writeEnded(outcome->written, outcome->failure); });
    if (!started)
        return;
    updateWriteButton();
    footer->showWriting(true);
}

void ConfigApp::writeEnded(bool written, const std::string& failure)
{
    footer->showWriting(false);
    // Before the report: a folder handed over during its nested loop is opened at once, after this one.
    openWaitingFolder();
    reporting = true;
    updateWriteButton();
    reportWrite(written, failure);
    reporting = false;
    updateWriteButton();
}

void ConfigApp::updateWriteButton()
{
    if (writeAllowed())
        buttonWrite->activate();
    else
        buttonWrite->deactivate();
}

bool ConfigApp::takeFolder(const std::string& folder, void* app)
{
    ConfigApp* self = static_cast<ConfigApp*>(app);
    self->openFolder(folder);
    platform::bringWindowUp(self->window);
    if (Fl::modal())  // a Write report still open keeps the keyboard; it comes up above the window
        platform::bringWindowUp(Fl::modal());
    return true;
}

void ConfigApp::settingsToWidgets()
{
    inputYear->value(decimal(settings.year).c_str());
    inputMonth->value(decimal(settings.month).c_str());
    inputDay->value(decimal(settings.day).c_str());
    inputHour->value(decimal(settings.hour).c_str());
    inputMinute->value(decimal(settings.minute).c_str());
    checkShowDateTime->value(settings.showDateTime != 0);
    checkMotion->value(settings.motion != 0);
    checkLoopRecord->value(settings.loopRecord != 0);
    choiceResolution->value(settings.resolution == 0 ? 0 : 1);
}

void ConfigApp::widgetsToSettings()
{
    const struct {
        Fl_Input* input;
        int32_t& field;
        FieldRange range;
    } fields[] = {
        {inputYear, settings.year, yearRange},       {inputMonth, settings.month, monthRange},
        {inputDay, settings.day, dayRange},          {inputHour, settings.hour, hourRange},
        {inputMinute, settings.minute, minuteRange},
    };
    for (const auto& f : fields) {
        const int32_t typed = readNumber(f.input->value());
        f.field = f.range.corrected(typed);
        if (f.field != typed)
            f.input->value(decimal(f.field).c_str());  // text in range stays as typed: "07" stays "07"
    }
    settings.motion = checkMotion->value() ? 1 : 0;
    settings.showDateTime = checkShowDateTime->value() ? 1 : 0;
    settings.resolution = choiceResolution->value();
    settings.loopRecord = checkLoopRecord->value() ? 1 : 0;
}

void ConfigApp::onWidget(Fl_Widget* widget)
{
    if (widget == window) {
        window->hide();  // the close box or Escape; nothing is saved
    } else if (widget == buttonSetNow) {
        buttonSetNow->deactivate();
        settingsFromClock(settings, 1);
        settingsToWidgets();
        widgetsToSettings();
        buttonSetNow->activate();
    } else if (widget == buttonWrite && writeAllowed()) {
        write();
    } else if (widget == buttonFolder) {
        chooseFolder();
    }
}

void ConfigApp::widgetCallback(Fl_Widget* widget, void* app)
{
    if (app)
        static_cast<ConfigApp*>(app)->onWidget(widget);
}
