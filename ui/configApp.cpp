#include "ui/configApp.h"

#include "app/translation.h"
#include "platform/cardEject.h"
#include "platform/homeFolder.h"
#include "platform/instanceGuard.h"
#include "platform/removableCards.h"
#include "platform/windowFront.h"
#include "settings/rangeRules.h"
#include "settings/settingsPath.h"
#include "ui/cardFolders.h"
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
const char* const writingNow = trNoop("Writing\xE2\x80\xA6");
const char* const ejectingNow = trNoop("Ejecting\xE2\x80\xA6");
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

ConfigApp::ConfigApp(int, char**, const std::string& startFolder,
                     const std::optional<std::vector<std::string>>& cardsMounted)
    : controller(WindowController::View{[this](WindowState state) { show(state); },
                                        [this](const std::string& folder) { openFolder(folder); },
                                        [this] { close(); }}),
      clock([this] { minuteTurned(); })
{
    std::snprintf(title, sizeof title, "%s v%s", tr(programName), TQ7_VERSION_TEXT);
    form = buildForm(title, widgetCallback, this);
    footer = std::make_unique<FooterLine>(form.boxFooter);
    CardFollower::Listener listener{[this](const std::string& card) { takeFolder(card, this); },
                                    [this](bool gone) {
                                        footer->showGone(gone);
                                        if (!gone)  // the same card back: the window comes up for it
                                            platform::bringWindowUp(form.window);
                                    }};
    cards = std::make_unique<CardFollower>(cardsMounted ? *cardsMounted : platform::mountedCards(), listener);
    useFolder(startFolder.empty() ? workingDirectory() : startFolder);  // shows the controller's first state, ready
    iconBig = platform::loadProgramIcon(64);
    iconSmall = platform::loadProgramIcon(16);
    platform::setWindowIcons(form.window, iconBig, iconSmall);
}

ConfigApp::~ConfigApp()
{
    cards.reset();  // its watch is on the window
    clock.stop();
    form.window->clear();
    delete form.window;
    // Out to the display now: a read left hanging on a dead folder keeps the
    // process, and with it the display's connection, past the exit.
    Fl::flush();
}

ConfigApp::Inside ConfigApp::inside() { return {form, settings, settingsPath, *footer, controller, clock}; }

void ConfigApp::watchCards(bool follow, const std::vector<std::string>& choices)
{
    cards->start(form.window, follow);
    cardChoices = choices;
    if (follow && cards->card().empty()) {
        useFolder(std::string());
        controller.enter(WindowState::waitingForCard);
    }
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

void ConfigApp::useFolder(const std::string& newFolder)
{
    folder = newFolder;
    settingsPath = folder.empty() ? std::string() : settingsPathIn(folder);
    footer->showFolder(folder, cards->workIn(folder));
    show(controller.state());
}

void ConfigApp::offerCards(const std::vector<std::string>& choices)
{
    const std::string card = ::chooseFolder(chooserStartForCards(choices), tr(chooseCardTitle));
    if (!card.empty())  // Cancel: the window waits for a card as with none
        controller.folderArrives(card);
}

void ConfigApp::chooseFolder()
{
    const std::string chosen = ::chooseFolder(folder.empty() ? platform::homeFolder() : folder, tr(chooseFolderTitle));
    if (chosen.empty())
        return;
    cards->stopFollowing();  // the user said where
    controller.folderArrives(chosen);
}

void ConfigApp::openFolder(const std::string& newFolder)
{
    useFolder(newFolder);
    controller.enter(WindowState::reading);
    folderRead.start(settingsPath, [this](const CameraSettings& read, bool loaded) {
        fillForm(read, loaded);
        controller.workDone(WindowState::ready);
    });
}

void ConfigApp::fillForm(const CameraSettings& read, bool loaded)
{
    settings = read;
    if (!loaded)
        settingsFromClock(settings, 0);
    settingsToWidgets(form, settings);
    settings = widgetsToSettings(form, settings);  // values from the file are shown and held corrected
    if (loaded) {
        clock.stop();
        showNote(&read);
    } else {
        setNow();
    }
    selectText(form.inputYear);
}

void ConfigApp::setNow()
{
    settingsFromClock(settings, 1);
    settingsToWidgets(form, settings);
    settings = widgetsToSettings(form, settings);
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        clockTexts[i] = inputs[i]->value();
    clock.start();
    showNote(nullptr);
}

bool ConfigApp::clockShown() const
{
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        if (clockTexts[i] != inputs[i]->value())
            return false;
    return true;
}

// The form follows the clock until the user types a date or time of their own.
void ConfigApp::minuteTurned()
{
    if (!clockShown()) {
        clock.stop();
        showNote(nullptr);
        return;
    }
    CameraSettings now = settings;
    settingsFromClock(now, 1);
    dateTimeToWidgets(form, now);
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i) {
        settings.*dateTimeFields[i].member = now.*dateTimeFields[i].member;
        clockTexts[i] = inputs[i]->value();
    }
}

void ConfigApp::showNote(const CameraSettings* fromFile)
{
    form.boxNote->copy_label(sourceNote(fromFile, !cards->card().empty(), clock.runs()).c_str());
    form.boxNote->redraw_label();
}

void ConfigApp::readBack()
{
    if (clock.runs())
        minuteTurned();  // the minute at which Write runs, not the one the timer last showed
    settings = widgetsToSettings(form, settings);
}

void ConfigApp::write()
{
    readBack();
    const auto outcome = std::make_shared<WriteOutcome>();
    const CameraSettings line = settings;
    const std::string path = settingsPath;
    const std::string card = cards->card();
    const bool started = fileWork.start(
        [outcome, line, path, card] {
            outcome->written = saveSettings(line, path.c_str(), &outcome->failure);
            if (!outcome->written && !card.empty()) {  // the mount table knows whether it was pulled
                const std::vector<std::string> now = platform::mountedCards();
                outcome->cardGone = std::find(now.begin(), now.end(), card) == now.end();
            }
        },
        [this, outcome] { writeEnded(*outcome); });
    if (started)
        controller.enter(WindowState::writing);
}

void ConfigApp::writeEnded(const WriteOutcome& outcome)
{
    controller.enter(WindowState::reporting);
    const bool onCard = !cards->card().empty();
    const bool offerEject = outcome.written && onCard && !controller.closing();
    const bool ejectChosen =
        reportWrite(outcome, whereWritten(folder, cards->card(), platform::folderShownAsTilde()), onCard, offerEject);
    if (ejectChosen)
        eject();
    else
        controller.workDone(WindowState::ready);
}

void ConfigApp::eject()
{
    controller.enter(WindowState::ejecting);
    const auto failure = std::make_shared<std::string>();
    const auto ejected = std::make_shared<bool>(false);
    const std::string card = folder;
    fileWork.start(
        [card, failure, ejected] {
            const platform::Result<void> result = platform::ejectCard(card);
            *ejected = static_cast<bool>(result);
            *failure = result.reason();
        },
        [this, failure, ejected] {
            controller.enter(WindowState::reporting);
            reportEject(*ejected, *failure);
            if (!*ejected) {
                controller.workDone(WindowState::ready);
                return;
            }
            cards->followAgain();  // the next card takes the window
            useFolder(std::string());
            controller.workDone(WindowState::waitingForCard);
        });
}

void ConfigApp::show(WindowState state)
{
    if (controller.writeAllowed())
        form.buttonWrite->activate();
    else
        form.buttonWrite->deactivate();
    const std::string tip =
        folder.empty() ? tr(waitingTip) : plainTooltip(wrappedLines(settingsPath, 64)) + "\n" + tr(writeKeys);
    form.buttonWrite->copy_tooltip(tip.c_str());
    footer->showDoing(state == WindowState::writing    ? tr(writingNow)
                      : state == WindowState::ejecting ? tr(ejectingNow)
                                                       : nullptr);
}

void ConfigApp::close() { form.window->hide(); }

bool ConfigApp::takeFolder(const std::string& folder, void* app)
{
    ConfigApp* self = static_cast<ConfigApp*>(app);
    // A start from the desktop menu that found no card to take hands over its home
    // folder: that asks for the window, not for a place to write.
    const bool onlyRaise = platform::startLooksForCard(folder) && cardHolding(folder, platform::mountedCards()).empty();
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
    }
}

void ConfigApp::widgetCallback(Fl_Widget* widget, void* app)
{
    if (app)
        static_cast<ConfigApp*>(app)->onWidget(widget);
}
