// The application object: the one configuration window, the settings it edits
// and the actions Set now, Write, Folder… and Eject. It is the view: what
// happens (a read ended, a card left) it tells the controller, which holds the
// state and the folder worked in and says what to show.
#pragma once

#include "platform/windowIcon.h"
#include "settings/cameraSettings.h"
#include "ui/cardFollower.h"
#include "ui/backgroundWork.h"
#include "ui/clock.h"
#include "ui/folderRead.h"
#include "ui/footerLine.h"
#include "ui/formWidgets.h"
#include "ui/windowController.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Fl_Widget;
struct WriteOutcome;

class ConfigApp {
public:
    // Builds, styles and shows the window; it works in folder (the working
    // directory when empty), where "time.txt" is read and written, and takes
    // the time from clock, which must outlive it. cards are the cards mounted,
    // when the caller has just read them.
    explicit ConfigApp(Clock& clock, const std::string& folder = std::string(),
                       const std::optional<std::vector<std::string>>& cards = std::nullopt);
    ~ConfigApp();
    ConfigApp(const ConfigApp&) = delete;
    ConfigApp& operator=(const ConfigApp&) = delete;

    // Watches the cards from now on: follow says whether a card mounted later
    // takes the window. A following start whose folder is no card waits for
    // one; several cards found at start are offered by run.
    void watchCards(bool follow, const std::vector<std::string>& choices = {});

    // Reads the folder's "time.txt" into the form (or waits for a card), then
    // runs the event loop, in which later starts hand their folders over and
    // Write, the reads of opened folders and Eject run off the loop.
    int run();

    // A later start's folder: opened as at start (after the work under way has
    // been reported), and the window comes up.
    static bool takeFolder(const std::string& folder, void* app);
    // The one callback of every control and the window.
    static void widgetCallback(Fl_Widget* widget, void* app);

    // For tests: the window's parts as they are now.
    struct Inside {
        const FormWidgets& form;
        CameraSettings& settings;     // as last read back from the form
        const std::string& settingsPath;  // "time.txt" in the folder worked in; empty without one
        FooterLine& footer;
        const WindowController& controller;
        bool followsClock;  // the date and time inputs follow the clock's minute
    };
    Inside inside();

private:
    void onWidget(Fl_Widget* widget);
    void useFolder(const std::string& folder);
    void openFolder(const std::string& folder);
    void offerCards(const std::vector<std::string>& choices);
    void lookForCards();
    void showOtherCards();
    void chooseFolder();
    void fillForm(const CameraSettings& read, bool loaded);
    void keepForm();
    void setNow();
    void keepShownTexts();
    bool typedByHand() const;
    void dateTimeEdited(Fl_Widget* input);
    void followClock(bool follow);
    void minuteTurned();
    void readBack();
    void write();
    void writeEnded(const WriteOutcome& outcome, const CameraSettings& line, bool fromFile);
    bool ejectFromWindow();
    void eject();
    void show(WindowState state);
    void showNote();
    void close();

    char title[512] = {};
    FormWidgets form;
    std::unique_ptr<FooterLine> footer;
    std::unique_ptr<CardFollower> cards;
    WindowController controller;
    Clock& clock;
    bool followingClock = false;
    BackgroundWork work;    // a Write, an eject
    FolderRead folderRead;  // the read of a folder opened
    platform::IconHandle iconBig = nullptr;
    platform::IconHandle iconSmall = nullptr;
    CameraSettings settings;
    std::string settingsPath;  // "time.txt" in the controller's folder, absolute; empty without one
    std::vector<std::string> cardChoices;  // offered once the form is filled
    bool offeringCards = false;            // the list of cards is up
    std::array<std::string, 5> shownTexts;  // what the clock or a file last put in the date and time inputs
    std::optional<CameraSettings> fileShown;  // the file's values, while the inputs show them
};
