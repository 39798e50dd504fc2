// Where the window starts: the folder given, or a desktop start's card.
#include "app/startFolder.h"

#include <gtest/gtest.h>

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
