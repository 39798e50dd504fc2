// The window and the cards, with real mounts: tmpfs file systems in the desktop's
// mount folder, in a mount namespace of this test's own (so none outlives it).
// Needs root; skipped otherwise.
#include <gtest/gtest.h>  // before the X11 headers, whose macros clash with its names

#include "app/startFolder.h"
#include "tests/fileBytes.h"
#include "tests/gui/fakeClock.h"
#include "tests/scratchDirectory.h"
#include "platform/removableCards.h"
#include "ui/configApp.h"
#include "windowSteps.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string desktopFolder() { return std::string("/media/") + getpwuid(geteuid())->pw_name; }

class CardWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setUpAsAtStart();
        std::error_code ignored;
        fs::create_directories("/media", ignored);
        if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            mount("tmpfs", "/media", "tmpfs", 0, "mode=0755") == 0)
            mounted = true;
    }

    void SetUp() override
    {
        if (!mounted)
            GTEST_SKIP() << "needs root, to mount in a namespace of its own";
        ASSERT_FALSE(home.path.empty());
        setenv("HOME", home.path.c_str(), 1);
        ASSERT_EQ(chdir(home.path.c_str()), 0);
        fs::create_directories(desktopFolder());
    }

    void TearDown() override
    {
        delete app;
        Fl::flush();
        for (const std::string& card : cards)
            umount2(card.c_str(), MNT_DETACH);
        fs::remove_all(desktopFolder());
        ASSERT_EQ(chdir("/"), 0);
    }

    // A card as the desktop mounts one: a file system in /media/$USER/name.
    std::string insertCard(const std::string& name, const char* options = "size=1m")
    {
        const std::string card = desktopFolder() + "/" + name;
        fs::create_directories(card);
        if (mount("tmpfs", card.c_str(), "tmpfs", 0, options) != 0)
            ADD_FAILURE() << "cannot mount " << card;
        cards.push_back(card);
        return card;
    }

    void removeCard(const std::string& card)
    {
        EXPECT_EQ(umount2(card.c_str(), MNT_DETACH), 0);
        fs::remove(card);
    }

    // The window as main starts it in folder (by default the working directory),
    // named on the command line as FOLDER when given.
    void startWindow(const std::string& folder = fs::current_path().string(), bool given = false)
    {
        CommandLine command;
        command.folder = folder;
        command.folderGiven = given;
        start = startFolder(command);
        app = new ConfigApp(clock, start.folder);
        app->watchCards(start.followCards(), start.choices());
        formOf(app).window->wait_for_expose();
    }

    std::string footer() const { return footerOf(app); }

    // Runs the event loop until the footer reads text, for up to 5 s.
    bool footerBecomes(const std::string& text)
    {
        return runLoopUntil([&] { return footer() == text; }, 5);
    }

    // The file's read or Write runs off the event loop: runs the loop until it has ended.
    void waitForWork() { ASSERT_TRUE(workEnds(app)); }

    static bool mounted;
    ScratchDirectory home;
    std::vector<std::string> cards;
    StartFolder start;
    FakeClock clock;
    ConfigApp* app = nullptr;
};

bool CardWindow::mounted = false;

}  // namespace

TEST_F(CardWindow, OneCardAtStartIsWorkedOn)
{
    const std::string card = insertCard("Q7");
    startWindow();
    EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
    EXPECT_EQ(footer(), card);
    EXPECT_TRUE(start.followCards());
}

const char* const waitingLine = "No card: insert the recorder's card, or choose a folder (Alt+F)";

TEST_F(CardWindow, SeveralCardsAreOfferedAndNoCardWaitsWithWriteInactive)
{
    const std::string a = insertCard("A"), b = insertCard("B");
    startWindow();
    EXPECT_EQ(start.choices(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(footer(), waitingLine);  // until the user picks one; Cancel leaves it so
    EXPECT_EQ(app->inside().controller.state(), WindowState::waitingForCard);
    delete app;
    app = nullptr;
    removeCard(a);
    removeCard(b);
    cards.clear();

    startWindow();
    EXPECT_TRUE(start.choices().empty());
    EXPECT_EQ(app->inside().settingsPath, "");
    EXPECT_EQ(footer(), waitingLine);
    EXPECT_FALSE(formOf(app).buttonWrite->active());
    EXPECT_EQ(std::string(formOf(app).buttonWrite->tooltip()),
              "Write waits for a card: insert the recorder's card, or choose a folder (Alt+F)");
    // Neither Return nor a press of the inactive Write writes into the home folder.
    Fl::e_keysym = FL_Enter;
    Fl::e_state = 0;
    formOf(app).window->handle(FL_SHORTCUT);
    formOf(app).buttonWrite->do_callback();
    EXPECT_FALSE(app->inside().controller.busy());
    EXPECT_FALSE(fs::exists(home.path + "/time.txt"));

    // A card mounted then is worked on, and Return writes it.
    const std::string card = insertCard("NOW");
    EXPECT_TRUE(footerBecomes(card));
    waitForWork();
    EXPECT_TRUE(formOf(app).buttonWrite->active());
    DialogSeen seen;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    Fl::e_keysym = FL_Enter;
    formOf(app).window->handle(FL_SHORTCUT);
    waitForWork();
    EXPECT_EQ(seen.title, "Success");
    EXPECT_EQ(seen.message.rfind("Data written to file successfully.\ntime.txt on the card NOW: ", 0), 0u) << seen.message;
    EXPECT_TRUE(fs::exists(card + "/time.txt"));
    EXPECT_FALSE(fs::exists(home.path + "/time.txt"));
}

TEST_F(CardWindow, ACardMountedLaterTakesTheWindowAndItsRemovalShows)
{
    startWindow();
    ASSERT_EQ(footer(), waitingLine);
    const std::string card = insertCard("LATER");
    writeBytes(card + "/time.txt", "2031-02-13 04:05:00 motion:1 N1N\r\n");
    EXPECT_TRUE(footerBecomes(card));
    EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
    waitForWork();
    EXPECT_EQ(app->inside().settings.year, 2031);  // its file read as at start, and said to be the card's
    EXPECT_STREQ(formOf(app).boxNote->label(), "card's date, not the clock: 2031-02-13 04:05");

    removeCard(card);
    EXPECT_TRUE(footerBecomes(card + " (card removed)"));
    EXPECT_FALSE(formOf(app).buttonWrite->active());  // as after an Eject, until a card or folder is there
    EXPECT_EQ(app->inside().controller.state(), WindowState::waitingForCard);

    const std::string again = insertCard("LATER");  // the same card back
    EXPECT_TRUE(footerBecomes(card));
    EXPECT_EQ(again, card);
    EXPECT_TRUE(formOf(app).buttonWrite->active());
}

// A card mounted by hand or from fstab leaves its mount point behind, a folder on
// the system's disk: the window never writes there once the card has gone.
TEST_F(CardWindow, AWriteNeverLandsInAMountPointTheCardHasLeft)
{
    const std::string card = insertCard("FSTAB");
    startWindow();
    ASSERT_EQ(footer(), card);
    ASSERT_TRUE(formOf(app).buttonWrite->active());

    // Unmounted just before Write runs, before the window has heard of it.
    ASSERT_EQ(umount2(card.c_str(), MNT_DETACH), 0);
    DialogSeen seen;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    formOf(app).buttonWrite->do_callback();
    waitForWork();
    EXPECT_EQ(seen.title + ": " + seen.message,
              "Failure: Failed to write file, check write protection or permission.\nThe card was removed.");
    EXPECT_FALSE(fs::exists(card + "/time.txt"));

    // Then the window knows: Write is inactive, and Return writes nothing either.
    EXPECT_TRUE(footerBecomes(card + " (card removed)"));
    EXPECT_FALSE(formOf(app).buttonWrite->active());
    Fl::e_keysym = FL_Enter;
    Fl::e_state = 0;
    formOf(app).window->handle(FL_SHORTCUT);
    formOf(app).buttonWrite->do_callback();
    EXPECT_FALSE(app->inside().controller.busy());
    EXPECT_FALSE(fs::exists(card + "/time.txt"));
}

// The card's old date, written back untouched, is said to be the card's in the
// Success dialog; a date typed is not.
TEST_F(CardWindow, SuccessSaysWhatWasWrittenAndWhenItWasTheCardsOwnDate)
{
    const std::string card = insertCard("Q7CARD");
    writeBytes(card + "/time.txt", "2021-05-20 14:07:00 motion:0 Y0Y\r\n");
    startWindow();
    ASSERT_TRUE(ConfigApp::takeFolder(card, app));
    waitForWork();
    EXPECT_STREQ(formOf(app).boxNote->label(), "card's date, not the clock: 2021-05-20 14:07");
    const auto write = [this] {
        DialogSeen seen;
        Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
        formOf(app).buttonWrite->do_callback();
        waitForWork();
        return seen.message;
    };
    EXPECT_EQ(write(), "Data written to file successfully.\ntime.txt on the card Q7CARD: 2021-05-20 14:07 (the card's "
                       "own date, not the clock), date shown, loop recording, motion detection off, 1080p");
    EXPECT_EQ(fileBytes(card + "/time.txt"), "2021-05-20 14:07:00 motion:0 Y0Y\r\n");

    formOf(app).inputYear->value("2027");
    ConfigApp::widgetCallback(formOf(app).inputYear, app);  // as a key typed in it
    formOf(app).checkMotion->value(1);
    formOf(app).choiceResolution->value(1);
    EXPECT_EQ(write(), "Data written to file successfully.\ntime.txt on the card Q7CARD: 2027-05-20 14:07, date shown, "
                       "loop recording, motion detection on, 720p");
    EXPECT_EQ(fileBytes(card + "/time.txt"), "2027-05-20 14:07:00 motion:1 Y1Y\r\n");
}

TEST_F(CardWindow, ACardBesideTheOneWorkedOnShowsInTheFooterAndTheOneLeftIsTaken)
{
    const std::string a = insertCard("A", "size=2m");
    startWindow(a, true);
    ASSERT_EQ(footer(), a);
    const std::string b = insertCard("B");
    EXPECT_TRUE(footerBecomes(a + "  + the card B (Alt+F)"));  // shown, not taken
    EXPECT_EQ(app->inside().settingsPath, a + "/time.txt");
    const std::string c = insertCard("C");
    EXPECT_TRUE(footerBecomes(a + "  + 2 more cards (Alt+F)"));

    const platform::CardDetails details = platform::cardDetails(a);  // what the list of cards shows of it
    EXPECT_EQ(details.label, "A");
    EXPECT_EQ(details.size, 2u * 1024 * 1024);
    EXPECT_EQ(details.fileSystem, "tmpfs");

    removeCard(c);
    EXPECT_TRUE(footerBecomes(a + "  + the card B (Alt+F)"));
    removeCard(a);  // the card worked on removed: the one card left is taken
    EXPECT_TRUE(runLoopUntil([&] { return app->inside().settingsPath == b + "/time.txt"; }, 5))
        << app->inside().settingsPath;
    waitForWork();
    EXPECT_EQ(footer(), b);
    EXPECT_TRUE(formOf(app).buttonWrite->active());
}

TEST_F(CardWindow, AChosenFolderIsNotLeftForANewCard)
{
    const std::string elsewhere = home.path + "/elsewhere";
    fs::create_directory(elsewhere);
    insertCard("PRESENT");  // a card at start does not beat the FOLDER given
    startWindow(elsewhere, true);
    EXPECT_EQ(footer(), "~/elsewhere (not a card)  + the card PRESENT (Alt+F)");  // shown, one key away

    insertCard("NEW");
    runLoopUntil([] { return false; }, 0.5);  // the card watch has its chance to move the window
    EXPECT_EQ(app->inside().settingsPath, elsewhere + "/time.txt");
    EXPECT_EQ(footer(), "~/elsewhere (not a card)  + 2 more cards (Alt+F)");
}

TEST_F(CardWindow, FailureSaysWhyTheCardTookNoFile)
{
    const std::string sentence = "Failed to write file, check write protection or permission.\n";
    const struct {
        const char* name;
        const char* options;
        bool (*prepare)(const std::string& card);  // false when it could not
        const char* reason;
    } cases[] = {
        {"FULL", "size=16k",
         [](const std::string& card) {
             std::ofstream fill(card + "/fill", std::ios::binary);
             const std::string block(4096, 'x');
             while (fill.write(block.data(), block.size()))
                 ;
             return true;
         },
         "The card is full."},
        {"LOCKED", "size=1m",
         [](const std::string& card) {
             return mount(nullptr, card.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         "The card is write-protected (check its lock switch)."},
        {"FOLDER", "size=1m", [](const std::string& card) { return fs::create_directory(card + "/time.txt"); },
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string card = insertCard(c.name, c.options);
        ASSERT_TRUE(c.prepare(card));
        startWindow();
        ASSERT_EQ(footer(), card);
        DialogSeen seen;
        Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
        formOf(app).buttonWrite->do_callback();
        waitForWork();
        EXPECT_EQ(seen.title + ": " + seen.message, "Failure: " + sentence + c.reason);
        delete app;
        app = nullptr;
        removeCard(card);
        cards.clear();
    }
}

TEST_F(CardWindow, SuccessOnACardOffersEjectAndSaysHowItEnded)
{
    const std::string card = insertCard("Q7");
    startWindow();
    DialogSeen seen, ejected;
    seen.app = app;
    seen.pressOther = true;
    seen.next = &ejected;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    formOf(app).buttonWrite->do_callback();
    ASSERT_TRUE(runLoopUntil([&] { return seen.shown; }, 10));
    EXPECT_EQ(seen.message.rfind("Data written to file successfully.\ntime.txt on the card Q7: ", 0), 0u) << seen.message;
    EXPECT_EQ(seen.otherButton, "&Eject");
    EXPECT_EQ(seen.otherTip, "Eject the card, to take it out (Alt+E)");

    waitForWork();
    EXPECT_EQ(ejected.title, "Eject");
    if (ejected.glyph == "i") {  // ejected: the window waits for the next card
        EXPECT_EQ(ejected.message, "The card can be removed now.");
        EXPECT_EQ(app->inside().controller.state(), WindowState::waitingForCard);
        EXPECT_EQ(footer(), waitingLine);
    } else {  // the reason, and the window stays on the card
        EXPECT_FALSE(ejected.message.empty());
        EXPECT_EQ(app->inside().controller.state(), WindowState::ready);
        EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
    }
}

TEST_F(CardWindow, EjectOfACardUnmountedMeanwhileSaysItCanBeRemoved)
{
    const std::string card = insertCard("GONE");
    startWindow();
    DialogSeen seen, ejected;
    seen.pressOther = true;
    seen.whileShown = [&card] { ASSERT_EQ(umount2(card.c_str(), MNT_DETACH), 0); };  // by the file manager, say
    seen.next = &ejected;
    Fl::add_timeout(0.05, closeDialogWhenShown, &seen);
    formOf(app).buttonWrite->do_callback();
    ASSERT_TRUE(runLoopUntil([&] { return seen.shown; }, 10));
    waitForWork();
    EXPECT_EQ(ejected.title, "Eject");
    EXPECT_EQ(ejected.glyph + " " + ejected.message, "i The card can be removed now.");
    EXPECT_EQ(app->inside().controller.state(), WindowState::waitingForCard);
}

// Alt and Eject's letter eject the card worked on from the window, again after
// an eject that failed (here the card's file system has no device to eject).
TEST_F(CardWindow, TheWindowsEjectKeyEjectsTheCardAgainAndAgain)
{
    const std::string card = insertCard("AGAIN");
    startWindow();
    ASSERT_EQ(std::string(formOf(app).boxFooter->tooltip() ? formOf(app).boxFooter->tooltip() : ""),
              "Eject the card, to take it out (Alt+E)");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        DialogSeen ejected;
        Fl::add_timeout(0.05, closeDialogWhenShown, &ejected);
        Fl::e_keysym = 'e';
        Fl::e_state = FL_ALT;
        Fl::e_text = const_cast<char*>("e");
        Fl::e_length = 1;
        EXPECT_EQ(formOf(app).window->handle(FL_SHORTCUT), 1);
        waitForWork();
        EXPECT_EQ(ejected.title + ": " + ejected.message, "Eject: This folder is not on a card that can be ejected.");
        EXPECT_EQ(app->inside().controller.state(), WindowState::ready);
        EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
    }
    removeCard(card);
    EXPECT_TRUE(footerBecomes(card + " (card removed)"));
    Fl::e_state = FL_ALT;
    EXPECT_EQ(formOf(app).window->handle(FL_SHORTCUT), 0);  // no card to eject: the key is not taken
    EXPECT_FALSE(app->inside().controller.busy());
    Fl::e_state = 0;
}

TEST_F(CardWindow, AMenuStartWithoutACardBringsTheWindowUpButGivesItNoFolder)
{
    startWindow();
    ASSERT_EQ(app->inside().controller.state(), WindowState::waitingForCard);
    // What a later start from the menu hands over when it finds no card: its home folder.
    ASSERT_TRUE(ConfigApp::takeFolder(home.path, app));
    EXPECT_EQ(app->inside().controller.state(), WindowState::waitingForCard);
    EXPECT_EQ(footer(), waitingLine);

    const std::string elsewhere = home.path + "/elsewhere";  // a folder named: taken
    fs::create_directory(elsewhere);
    ASSERT_TRUE(ConfigApp::takeFolder(elsewhere, app));
    waitForWork();
    EXPECT_EQ(app->inside().settingsPath, elsewhere + "/time.txt");
    ASSERT_TRUE(ConfigApp::takeFolder(home.path, app));  // and kept against a later menu start
    EXPECT_EQ(app->inside().settingsPath, elsewhere + "/time.txt");
}

TEST_F(CardWindow, ACardMountedWhileAWriteIsReportedWaitsForTheReport)
{
    startWindow();  // a desktop start: it follows cards
    const std::string handed = home.path + "/handed";
    fs::create_directory(handed);
    ASSERT_TRUE(ConfigApp::takeFolder(handed, app));
    waitForWork();
    ASSERT_EQ(app->inside().settingsPath, handed + "/time.txt");

    DialogSeen seen;
    seen.app = app;
    Fl::add_timeout(1.0, closeDialogWhenShown, &seen);  // the report stays up past the card's arrival
    formOf(app).buttonWrite->do_callback();
    const std::string card = insertCard("DURING");
    waitForWork();
    EXPECT_EQ(seen.message.rfind("Data written to file successfully.\ntime.txt in ~/handed: ", 0), 0u) << seen.message;
    EXPECT_EQ(seen.pathWhileShown, handed + "/time.txt");  // the window stayed with the folder written
    EXPECT_TRUE(fs::exists(handed + "/time.txt"));
    EXPECT_FALSE(fs::exists(card + "/time.txt"));
    // And moved after the report; on a busy machine the card's mount may be read
    // only after the Write has ended, so the move may come a moment later.
    runLoopUntil([&] { return app->inside().settingsPath == card + "/time.txt"; }, 5);
    EXPECT_EQ(app->inside().settingsPath, card + "/time.txt");
}
