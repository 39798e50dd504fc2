// Where the window starts: the folder given, or a desktop start's card.
#include "app/startFolder.h"
#include "platform/removableCards.h"
#include "tests/scratchDirectory.h"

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
