// Where the window starts: the folder given, or a desktop start's card.
#include "app/startFolder.h"
#include "platform/removableCards.h"
#include "tests/scratchDirectory.h"
#include "ui/cardFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

TEST(StartFolder, CardsOnlyForADesktopStart)
{
    const std::vector<std::string> none, one = {"/media/alice/Q7"}, two = {"/media/alice/A", "/media/alice/B"};
    const struct {
        bool given;
        bool looks;
        std::vector<std::string> cards;
        const char* folder;
        bool follows;
        std::vector<std::string> choices;
    } cases[] = {
        {false, true, none, "/home/alice", true, {}},
        {false, true, one, "/media/alice/Q7", true, {}},
        {false, true, two, "/home/alice", true, two},
        {true, true, one, "/home/alice", false, {}},    // FOLDER given, though it is the home folder
        {false, false, one, "/home/alice", false, {}},  // another working directory
    };
    for (const auto& c : cases) {
        CommandLine command;
        command.folder = "/home/alice";
        command.folderGiven = c.given;
        const StartFolder start = startFolderFor(command, c.looks, c.cards);
        const std::string what = std::to_string(c.given) + std::to_string(c.looks) + std::to_string(c.cards.size());
        EXPECT_EQ(start.folder, c.folder) << what;
        EXPECT_EQ(start.followCards(), c.follows) << what;
        EXPECT_EQ(start.choices(), c.choices) << what;
    }
}

// The folder comes resolved, as the command line resolves it; the home folder may
// be reached through a link and is resolved for the comparison.
TEST(StartFolder, ADesktopStartIsInTheHomeFolderOrTheRoot)
{
    ScratchDirectory scratch;
    const std::string real = scratch.path + "/real", other = scratch.path + "/other", link = scratch.path + "/home";
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    const char* saved = std::getenv("HOME");
    const std::string savedHome = saved ? saved : "";
    setenv("HOME", link.c_str(), 1);
    const struct {
        std::string folder;
        bool looks;
    } cases[] = {
        {real, true}, {link, true}, {"/", true}, {other, false}, {scratch.path, false}, {real + "/sub", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::startLooksForCard(c.folder), c.looks) << c.folder;
    setenv("HOME", savedHome.c_str(), 1);
}

// A second start hands over what it would work on; only a start that looked for a
// card and took none asks for the window alone, on Windows as on Linux, where the
// running window cannot tell a desktop start's working folder from a folder named.
TEST(StartFolder, ASecondStartHandsOverEveryFolderItWouldWorkOn)
{
    const std::string home = "C:\\Users\\anna";
    const std::vector<std::string> none, one = {"E:\\"}, two = {"E:\\", "F:\\"};
    const struct {
        const char* what;
        bool given;
        bool looks;
        std::vector<std::string> cards;
        const char* folder;   // the start's working folder, or the one named
        std::string handed;   // what it hands over
        bool onlyWindow;      // what the running window makes of it
    } cases[] = {
        {"a folder on no card named", true, false, one, "C:\\tq7", "C:\\tq7", false},
        {"a drive named", true, false, none, "D:\\", "D:\\", false},
        {"a card named", true, false, one, "E:\\", "E:\\", false},
        {"a desktop start that took the card", false, true, one, "C:\\Windows", "E:\\", false},
        {"a desktop start without a card", false, true, none, "C:\\Windows", home, true},
        {"a desktop start among two cards", false, true, two, "C:\\Windows", home, true},
        {"a start that stays in its folder", false, false, one, "E:\\tools", "E:\\tools", false},
    };
    for (const auto& c : cases) {
        CommandLine command;
        command.folder = c.folder;
        command.folderGiven = c.given;
        const std::string handed = handOverFolder(startFolderFor(command, c.looks, c.cards), home);
        EXPECT_EQ(handed, c.handed) << c.what;
        EXPECT_EQ(asksOnlyForWindow(handed, home, c.cards), c.onlyWindow) << c.what;
    }
    // No home folder known: the start's own folder goes over, and is taken.
    CommandLine command;
    command.folder = "/";
    EXPECT_EQ(handOverFolder(startFolderFor(command, true, none), ""), "/");
    EXPECT_FALSE(asksOnlyForWindow("/", "", none));
    // Home on a card is a place to work.
    EXPECT_FALSE(asksOnlyForWindow("/media/anna", "/media/anna", {"/media/anna"}));
}
