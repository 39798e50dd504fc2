// The application object: the one configuration window, the settings it edits
// and the actions Set now, Write, Folder… and Eject. Its state lives in one
// controller; the pieces (the file work, the cards, the clock, the footer) talk
// to it through callbacks.
#pragma once

#include "platform/windowIcon.h"
#include "settings/cameraSettings.h"
#include "ui/cardFollower.h"
#include "ui/fileWork.h"
#include "ui/folderRead.h"
#include "ui/footerLine.h"
#include "ui/formWidgets.h"
#include "ui/runningClock.h"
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
    // directory when empty), where "time.txt" is read and written. cards are
    // the cards mounted, when the caller has just read them. The arguments are
    // handed over and not read.
    ConfigApp(int argc, char** argv, const std::string& folder = std::string(),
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
        const std::string& settingsPath;  // "time.txt" in the folder worked in; empty while waiting
        FooterLine& footer;
        const WindowController& controller;
        const RunningClock& clock;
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
    void minuteTurned();
    void readBack();
    void write();
    void writeEnded(const WriteOutcome& outcome, const CameraSettings& line, bool fromFile);
    bool ejectFromWindow();
    void eject();
    WindowState settled() const;
    void show(WindowState state);
    void showNote();
    void close();

    char title[512] = {};
    FormWidgets form;
    std::unique_ptr<FooterLine> footer;
    std::unique_ptr<CardFollower> cards;
    WindowController controller;
    RunningClock clock;
    FileWork fileWork;      // a Write, an eject
    FolderRead folderRead;  // the read of a folder opened
    platform::IconHandle iconBig = nullptr;
    platform::IconHandle iconSmall = nullptr;
    CameraSettings settings;
    std::string folder;        // worked in; empty while the window waits for a card
    std::string settingsPath;  // "time.txt" in it, absolute
    std::vector<std::string> cardChoices;  // offered once the form is filled
    bool offeringCards = false;            // the list of cards is up
    std::array<std::string, 5> shownTexts;  // what the clock or a file last put in the date and time inputs
    std::optional<CameraSettings> fileShown;  // the file's values, while the inputs show them
};
