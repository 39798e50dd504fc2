// The application object: the one configuration window, its widgets, the
// settings it edits and the actions Set now and Write.
#pragma once

#include "platform/windowIcon.h"
#include "settings/cameraSettings.h"
#include "ui/cardFollower.h"
#include "ui/fileWork.h"
#include "ui/footerLine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Input;
class Fl_Widget;

class ConfigApp {
public:
    // Builds, styles and shows the window; it works in folder (the working
    // directory when empty), where "time.txt" is read and written. cards are
    // the cards mounted, when the caller has just read them.
    ConfigApp(int argc, char** argv, const std::string& folder = std::string(),
              const std::optional<std::vector<std::string>>& cards = std::nullopt);
    ~ConfigApp();
    ConfigApp(const ConfigApp&) = delete;
    ConfigApp& operator=(const ConfigApp&) = delete;

    // Reads the folder's "time.txt" into the form, then runs the event loop, in
    // which later starts hand their folders over and Write and the reads of
    // opened folders run off the loop.
    int run();

    // Watches the cards from now on: follow says whether a card mounted later
    // takes the window; several cards found at start are offered by run.
    void watchCards(bool follow, const std::vector<std::string>& choices = {});

    // Reads the folder's "time.txt" (or takes the clock) and fills the form
    // corrected; Write goes there from now on. The read runs off the event loop;
    // while a Write or a read runs, the folder waits and is opened after it.
    void openFolder(const std::string& folder);
    // A later start's folder: opened as at start, then the window comes up.
    static bool takeFolder(const std::string& folder, void* app);
    // A Write or a read runs off the event loop; Write is inactive meanwhile.
    bool fileWorkRuns() const { return fileWork.runs(); }

    void settingsToWidgets();
    // Reads the form back; out-of-range dates and times become their fallbacks, shown in their inputs.
    void widgetsToSettings();
    void onWidget(Fl_Widget* widget);
    static void widgetCallback(Fl_Widget* widget, void* app);

    int argc;
    char** argv;
    // The window owns its widgets; these are views of them, valid until teardown.
    Fl_Double_Window* window = nullptr;
    Fl_Input* inputYear = nullptr;
    Fl_Input* inputMonth = nullptr;
    Fl_Input* inputDay = nullptr;
    Fl_Input* inputHour = nullptr;
    Fl_Input* inputMinute = nullptr;
    Fl_Check_Button* checkShowDateTime = nullptr;
    Fl_Choice* choiceResolution = nullptr;
    Fl_Check_Button* checkLoopRecord = nullptr;
    Fl_Check_Button* checkMotion = nullptr;
    Fl_Button* buttonSetNow = nullptr;
    Fl_Button* buttonWrite = nullptr;
    Fl_Box* boxFooter = nullptr;
    Fl_Button* buttonFolder = nullptr;  // the folder chooser, before the footer line
    std::unique_ptr<FooterLine> footer;  // what boxFooter says
    std::unique_ptr<CardFollower> cards;
    platform::IconHandle iconBig = nullptr;
    platform::IconHandle iconSmall = nullptr;
    CameraSettings settings;
    char title[512] = {};
    std::string settingsPath;  // "time.txt" in the folder worked in, absolute
    std::vector<std::string> cardChoices;  // offered once the form is filled

private:
    void buildWindow();
    void useFolder(const std::string& folder);  // its file's path, and the Write tooltip naming it
    void chooseFolder();
    void readForm();  // starts the read of the file; its values (or the clock's) fill the form
    void fillForm(const CameraSettings& read, bool loaded);  // shown and held corrected
    void write();
    void writeEnded(bool written, const std::string& failure);
    void openWaitingFolder();
    bool writeAllowed() const { return !fileWork.runs() && !reporting; }  // no file work, no report up
    void updateWriteButton();

    FileWork fileWork;
    std::string waitingFolder;  // handed over while file work ran, empty when none waits
    bool reporting = false;
};
