#include "ui/configApp.h"

#include "platform/cardEject.h"
#include "platform/homeFolder.h"
#include "platform/instanceGuard.h"
#include "platform/removableCards.h"
#include "platform/texts.h"
#include "platform/windowFront.h"
#include "settings/rangeRules.h"
#include "settings/settingsPath.h"
#include "ui/cardFolders.h"
#include "ui/cardList.h"
#include "ui/folderChooser.h"
#include "ui/formTransfer.h"
#include "ui/formWindow.h"
#include "ui/sourceNote.h"
#include "ui/wrappedLines.h"
#include "ui/writeReport.h"

#include "tq7version.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

const char* const programName = trNoop("Tessaran Q7 configurator");
// TRANSLATORS: the key of the letter after "&" in "Write(&Save) to file".
const char* const writeKeys = trNoop("Alt+S or Return");
// TRANSLATORS: Alt+F is the key of the letter after "&" in "&Folder…".
const char* const waitingTip = trNoop("Write waits for a card: insert the recorder's card, or choose a folder (Alt+F)");
const char* const chooseFolderTitle = trNoop("Choose the folder for time.txt");
const char* const chooseCardTitle = trNoop("Choose the card to write to");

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

// Typing replaces a selected text: the year can be typed at once.
void selectText(Fl_Input* input)
{
#if FL_API_VERSION >= 10400
    input->insert_position(input->size(), 0);
#else
    input->position(input->size(), 0);
#endif
}

}  // namespace

ConfigApp::ConfigApp(Clock& theClock, const std::string& startFolder,
                     const std::optional<std::vector<std::string>>& cardsMounted)
    : controller(WindowController::View{[this](const std::string& folder) { useFolder(folder); },
                                        [this](WindowState state) { show(state); },
                                        [this](const std::string& folder) { openFolder(folder); },
                                        [this] { close(); }}),
      clock(theClock)
{
    std::snprintf(title, sizeof title, "%s v%s", tr(programName), TQ7_VERSION_TEXT);
    form = buildForm(title, widgetCallback, this);
    footer = std::make_unique<FooterLine>(form.boxFooter);
    CardFollower::Listener listener{[this](const std::string& card) { takeFolder(card, this); },
                                    [this](bool gone) {
                                        footer->showGone(gone);
                                        controller.cardGoneOrBack(gone);
                                        if (!gone)  // the same card back: the window comes up for it
                                            platform::bringWindowUp(form.window);
                                        else if (!controller.busy())
                                            lookForCards();
                                    },
                                    [this] { showOtherCards(); }};
    form.window->keyLabel = ejectLabel();
    form.window->keyPressed = [this] { return ejectFromWindow(); };
    cards = std::make_unique<CardFollower>(cardsMounted ? *cardsMounted : platform::mountedCards(), listener);
    controller.start(startFolder.empty() ? workingDirectory() : startFolder);
    iconBig = platform::loadProgramIcon(64);
    iconSmall = platform::loadProgramIcon(16);
    platform::setWindowIcons(form.window, iconBig, iconSmall);
}

ConfigApp::~ConfigApp()
{
    cards.reset();  // its watch is on the window
    followClock(false);
    form.window->clear();
    delete form.window;
    // Out to the display now: a read left hanging on a dead folder keeps the
    // process, and with it the display's connection, past the exit.
    Fl::flush();
}

ConfigApp::Inside ConfigApp::inside() { return {form, settings, settingsPath, *footer, controller, followingClock}; }

void ConfigApp::watchCards(bool follow, const std::vector<std::string>& choices)
{
    cards->start(form.window, follow);
    cardChoices = choices;
    if (follow && cards->card().empty())
        controller.waitForCard();
}

int ConfigApp::run()
{
    // Read here, before the event loop: nothing waits for input yet, the first frame
    // shows the file's values, and a start spends no thread on it.
    CameraSettings read;
    const bool waitsForCard = controller.state() == WindowState::waitingForCard;  // set by watchCards
    const bool loaded = !waitsForCard && loadSettings(read, settingsPath.c_str());
    fillForm(read, loaded);
    platform::receiveHandOvers(form.window, takeFolder, this);
    if (!cardChoices.empty())
        offerCards(cardChoices);
    const int result = Fl::run();
    platform::receiveHandOvers(form.window, nullptr, nullptr);
    return result;
}

void ConfigApp::useFolder(const std::string& folder)
{
    settingsPath = folder.empty() ? std::string() : settingsPathIn(folder);
    footer->showFolder(folder, cards->workIn(folder));
    showOtherCards();
}

void ConfigApp::offerCards(const std::vector<std::string>& choices)
{
    if (offeringCards)  // a mount change while the list is up: the list stands
        return;
    offeringCards = true;
    std::vector<platform::CardDetails> details;
    for (const std::string& card : choices)
        details.push_back(platform::cardDetails(card));
    const std::string card = chooseCard(details, tr(chooseCardTitle));
    offeringCards = false;
    if (!card.empty())  // Cancel: the window waits for a card as with none
        controller.folderArrives(card);
}

// No card to work on (ejected, or gone): the one card mounted is taken, several
// are offered; with none the window waits.
void ConfigApp::lookForCards()
{
    const std::vector<std::string> mounted = platform::mountedCards();  // read now: the card that left is not among them
    if (mounted.size() == 1)
        controller.folderArrives(mounted.front());
    else if (mounted.size() > 1)
        offerCards(mounted);
}

void ConfigApp::showOtherCards()
{
    std::vector<std::string> names;
    for (const std::string& card : cards->others()) {
        std::string name = card;
        while (name.size() > 1 && platform::separator(name.back()))
            name.pop_back();
        names.push_back(name.substr(name.find_last_of("/\\") + 1));
    }
    footer->showOtherCards(names);
}

void ConfigApp::chooseFolder()
{
    // Other cards mounted: the chooser opens where they are, one key away.
    const std::vector<std::string> others = cards->others();
    const std::string start = !others.empty()   ? chooserStartForCards(cards->mounted())
                              : controller.folder().empty() ? platform::homeFolder()
                                                            : controller.folder();
    const std::string chosen = ::chooseFolder(start, tr(chooseFolderTitle));
    if (chosen.empty())
        return;
    cards->stopFollowing();  // the user said where
    controller.folderArrives(chosen);
}

void ConfigApp::openFolder(const std::string& folder)
{
    controller.readStarted(folder);
    folderRead.start(settingsPath, [this](const CameraSettings& read, bool loaded) {
        if (loaded)
            fillForm(read, true);
        else
            keepForm();
        controller.readDone();
    });
}

void ConfigApp::fillForm(const CameraSettings& read, bool loaded)
{
    settings = read;
    if (!loaded)
        settingsFromClock(settings, KeepOptions::no, clock.now());
    settingsToWidgets(form, settings);
    settings = widgetsToSettings(form, settings);  // values from the file are shown and held corrected
    if (loaded) {
        followClock(false);
        keepShownTexts();
        fileShown = read;
        showNote();
    } else {
        setNow();
    }
    selectText(form.inputYear);
}

// A folder without a readable time.txt: the options and a date typed by hand
// stay as the user set them; the clock goes on, or takes the place of the date
// another folder's file had.
void ConfigApp::keepForm()
{
    settings = widgetsToSettings(form, settings);
    if (fileShown)
        setNow();
    else
        showNote();
}

void ConfigApp::keepShownTexts()
{
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        shownTexts[i] = inputs[i]->value();
}

void ConfigApp::setNow()
{
    settingsFromClock(settings, KeepOptions::yes, clock.now());
    settingsToWidgets(form, settings);
    settings = widgetsToSettings(form, settings);
    keepShownTexts();
    fileShown.reset();
    followClock(true);
    showNote();
}

bool ConfigApp::typedByHand() const
{
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        if (shownTexts[i] != inputs[i]->value())
            return true;
    return false;
}

// Each key typed in a date or time field, and the field left. The note says at
// once that the form holds the user's own values; a field left shows a date or
// time that does not exist corrected (Feb 30 becomes the 1st), as Write would.
void ConfigApp::dateTimeEdited(Fl_Widget* input)
{
    if (Fl::focus() != input)
        widgetsToSettings(form, settings);  // the options stay as the fields hold them until a transfer
    if (!typedByHand() || (!followingClock && !fileShown))
        return;
    followClock(false);
    fileShown.reset();
    showNote();
}

// From now on minuteTurned runs just after each minute begins, or no longer.
void ConfigApp::followClock(bool follow)
{
    followingClock = follow;
    if (!follow) {
        clock.callAtNextMinute(nullptr);
        return;
    }
    clock.callAtNextMinute([this] {
        followClock(true);
        minuteTurned();  // may stop it again
    });
}

// The form follows the clock until the user types a date or time of their own.
void ConfigApp::minuteTurned()
{
    if (typedByHand()) {
        followClock(false);
        fileShown.reset();
        showNote();
        return;
    }
    CameraSettings now = settings;
    settingsFromClock(now, KeepOptions::yes, clock.now());
    dateTimeToWidgets(form, now);
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i) {
        settings.*dateTimeFields[i].member = now.*dateTimeFields[i].member;
        shownTexts[i] = inputs[i]->value();
    }
}

void ConfigApp::showNote()
{
    form.boxNote->copy_label(sourceNote(fileShown ? &*fileShown : nullptr, !cards->card().empty(), followingClock).c_str());
    form.boxNote->redraw_label();
}

void ConfigApp::readBack()
{
    if (followingClock)
        minuteTurned();  // the minute at which Write runs, not the one the timer last showed
    settings = widgetsToSettings(form, settings);
}

void ConfigApp::write()
{
    readBack();
    const auto outcome = std::make_shared<WriteOutcome>();
    const CameraSettings line = settings;
    const bool fromFile = fileShown.has_value();  // the file's date, untouched: written back
    const std::string path = settingsPath;
    const std::string card = cards->card();
    const bool started = work.start(
        [outcome, line, path, card] {
            // The mount table knows whether the card was pulled; once it has, its
            // mount point may be a plain folder on the system's disk, not written.
            const auto mounted = [&card] {
                const std::vector<std::string> now = platform::mountedCards();
                return std::find(now.begin(), now.end(), card) != now.end();
            };
            if (!card.empty() && !mounted()) {
                outcome->cardGone = true;
                return;
            }
            const platform::Result<void> saved = saveSettings(line, path.c_str());
            outcome->written = bool(saved);
            outcome->failure = saved.reason();
            outcome->kind = saved.kind();
            if (!outcome->written && !card.empty())
                outcome->cardGone = !mounted();
        },
        [this, outcome, line, fromFile] { writeEnded(*outcome, line, fromFile); });
    if (started)
        controller.writeStarted();
}

void ConfigApp::writeEnded(const WriteOutcome& outcome, const CameraSettings& line, bool fromFile)
{
    controller.writeEnded();
    const bool onCard = !cards->card().empty();
    const bool offerEject = outcome.written && onCard && !controller.closing();
    const bool ejectChosen =
        reportWrite(outcome, whatWritten(controller.folder(), cards->card(), platform::folderShownAsTilde(), line, fromFile), onCard,
                    offerEject);
    if (ejectChosen)
        eject();
    else
        controller.reported();
}

// The window's Eject key: the card worked on, while nothing runs (so an eject
// that failed, busy say, can be done again).
bool ConfigApp::ejectFromWindow()
{
    if (controller.busy() || cards->card().empty() || cards->cardGone())
        return false;
    eject();
    return true;
}

void ConfigApp::eject()
{
    controller.ejectStarted();
    const auto failure = std::make_shared<std::string>();
    const auto ejected = std::make_shared<bool>(false);
    const std::string card = controller.folder();
    const std::string mountPoint = cards->card();
    work.start(
        [card, mountPoint, failure, ejected] {
            // Unmounted meanwhile (by the file manager, say): nothing is left to do.
            const std::vector<std::string> now = platform::mountedCards();
            if (std::find(now.begin(), now.end(), mountPoint) == now.end()) {
                *ejected = true;
                return;
            }
            const platform::Result<void> result = platform::ejectCard(card);
            *ejected = static_cast<bool>(result);
            *failure = result.reason();
        },
        [this, failure, ejected] {
            controller.ejectEnded();
            reportEject(*ejected, *failure);
            if (!*ejected) {
                controller.reported();
                return;
            }
            cards->followAgain();  // the next card takes the window
            controller.reported(true);
            if (!controller.closing())
                lookForCards();  // a card still mounted is the next
        });
}

void ConfigApp::show(WindowState state)
{
    if (controller.writeAllowed())
        form.buttonWrite->activate();
    else
        form.buttonWrite->deactivate();
    const std::string tip =
        controller.folder().empty() ? tr(waitingTip) : plainTooltip(wrappedLines(settingsPath, 64)) + "\n" + tr(writeKeys);
    form.buttonWrite->copy_tooltip(tip.c_str());
    const bool cardOpen = !cards->card().empty() && !cards->cardGone();
    form.boxFooter->copy_tooltip(cardOpen ? ejectKeysTip() : nullptr);
    footer->showState(state);
}

void ConfigApp::close() { form.window->hide(); }

bool ConfigApp::takeFolder(const std::string& folder, void* app)
{
    ConfigApp* self = static_cast<ConfigApp*>(app);
    // A start that looked for a card and took none hands over the home folder: that
    // asks for the window, not for a place to write. Any other folder is taken.
    const bool onlyRaise = asksOnlyForWindow(folder, platform::homeFolder(), platform::mountedCards());
    if (!onlyRaise)
        self->controller.folderArrives(folder);
    platform::bringWindowUp(self->form.window);
    if (Fl::modal())  // a report still open keeps the keyboard; it comes up above the window
        platform::bringWindowUp(Fl::modal());
    return true;
}

void ConfigApp::onWidget(Fl_Widget* widget)
{
    if (widget == form.window) {
        controller.closeAskedFor();  // the close box or Escape; nothing is saved
    } else if (widget == form.buttonSetNow) {
        setNow();
    } else if (widget == form.buttonWrite && controller.writeAllowed()) {
        write();
    } else if (widget == form.buttonFolder) {
        chooseFolder();
    } else {
        const auto inputs = form.dateTimeInputs();
        if (std::find(inputs.begin(), inputs.end(), widget) != inputs.end())
            dateTimeEdited(widget);
    }
}

void ConfigApp::widgetCallback(Fl_Widget* widget, void* app)
{
    if (app)
        static_cast<ConfigApp*>(app)->onWidget(widget);
}
