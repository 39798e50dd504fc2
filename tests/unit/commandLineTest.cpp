// What the command line asks for, and how the folder it names is resolved.
#include "app/commandLine.h"
#include "tests/scratchDirectory.h"
#include "tq7version.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

CommandLine parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "tq7conf");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// Each test runs in a scratch directory holding a folder "card", a file "card/time.txt",
// a folder "-x", and a link "link" to the card.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.empty());
        ASSERT_EQ(mkdir((root + "/card").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/-x").c_str(), 0700), 0);
        std::ofstream(root + "/card/time.txt") << "x";
        ASSERT_EQ(symlink("card", (root + "/link").c_str()), 0);
        ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(saved), 0); }

    ScratchDirectory scratch;
    // The scratch directory with its own links resolved (/tmp may be one).
    const std::string root = scratch.path.empty() ? "" : std::filesystem::canonical(scratch.path).string();
    char saved[PATH_MAX] = {};
};

}  // namespace

TEST_F(CommandLineTest, FolderIsResolvedToAnAbsolutePathOnce)
{
    const struct {
        std::vector<std::string> arguments;
        std::string folder;
    } cases[] = {
        {{}, ""},  // the working directory
        {{"card"}, "/card"},
        {{"./card/"}, "/card"},
        {{"link"}, "/card"},  // the link is followed now, not at each write
        {{"card/.."}, ""},
        {{"--", "-x"}, "/-x"},
        {{"-"}, "/-"},
    };
    ASSERT_EQ(mkdir((root + "/-").c_str(), 0700), 0);
    for (const auto& c : cases) {
        const CommandLine command = parse(c.arguments);
        const std::string what = c.arguments.empty() ? std::string("(none)") : c.arguments.back();
        EXPECT_EQ(command.action, CommandLine::openWindow) << what;
        EXPECT_EQ(command.folder, root + c.folder) << what;
        EXPECT_EQ(command.folderGiven, !c.arguments.empty()) << what;  // "card/.." names the working directory, given
    }
    EXPECT_EQ(parse({root + "/card"}).folder, root + "/card");
    EXPECT_FALSE(parse({"--now"}).folderGiven);
}

TEST_F(CommandLineTest, OptionsAndRefusals)
{
    const std::string tryHelp = "Try 'tq7conf --help' for more information.\n";
    const struct {
        std::vector<std::string> arguments;
        CommandLine::Action action;
        std::string textBegins;
    } cases[] = {
        {{"--help"}, CommandLine::showText, "Usage: tq7conf [FOLDER]\n"},
        {{"card", "--version"}, CommandLine::showText, "tq7conf " TQ7_VERSION_TEXT "\nCopyright (C) 2026 "},
        {{"missing", "--help"}, CommandLine::showText, "Usage:"},  // the options win over a bad folder
        {{"-h"}, CommandLine::refuse, "tq7conf: unknown option -h\n" + tryHelp},
        {{"--now", "missing"}, CommandLine::refuse, "tq7conf: cannot use \"missing\" as the folder: "},
        {{"--now", "card", "link"}, CommandLine::refuse, "tq7conf: only one folder can be given\n"},
        {{"--", "--now"}, CommandLine::refuse, "tq7conf: cannot use \"--now\" as the folder: "},
        {{"--", "--help"}, CommandLine::refuse, "tq7conf: cannot use \"--help\" as the folder: "},
        {{"card", "link"}, CommandLine::refuse, "tq7conf: only one folder can be given\n" + tryHelp},
        {{""}, CommandLine::refuse, "tq7conf: the folder name is empty\n"},
        {{"missing"}, CommandLine::refuse, "tq7conf: cannot use \"missing\" as the folder: No such file or directory\n"},
        {{"card/time.txt"}, CommandLine::refuse, "tq7conf: \"card/time.txt\" is not a folder\n"},
        {{"card/time.txt/x"}, CommandLine::refuse, "tq7conf: cannot use \"card/time.txt/x\" as the folder: Not a directory\n"},
    };
    for (const auto& c : cases) {
        const CommandLine command = parse(c.arguments);
        const std::string what = c.arguments.front();
        EXPECT_EQ(command.action, c.action) << what;
        EXPECT_EQ(command.text.compare(0, c.textBegins.size(), c.textBegins), 0) << what << ": " << command.text;
        EXPECT_TRUE(command.folder.empty()) << what;
    }
    // A folder refused is one line; a mistake in the options is the reason and the
    // pointer to --help, and nothing after it.
    const std::string missing = parse({"missing"}).text;
    EXPECT_EQ(missing.find('\n'), missing.size() - 1);
    EXPECT_EQ(parse({"--bogus", "card"}).text, "tq7conf: unknown option --bogus\n" + tryHelp);
    // The licence is named in the version text.
    EXPECT_NE(parse({"--version"}).text.find("\nLicense MIT: "), std::string::npos);
}

TEST_F(CommandLineTest, NowWritesIntoTheFolderTheWindowWouldUse)
{
    const struct {
        std::vector<std::string> arguments;
        std::string folder;
    } cases[] = {{{"--now"}, ""}, {{"--now", "card"}, "/card"}, {{"link", "--now"}, "/card"}};
    for (const auto& c : cases) {
        const CommandLine command = parse(c.arguments);
        EXPECT_EQ(command.action, CommandLine::writeNow) << c.arguments.back();
        EXPECT_EQ(command.folder, root + c.folder) << c.arguments.back();
    }
}

TEST_F(CommandLineTest, AWorkingDirectoryThatIsGoneIsRefused)
{
    const std::string gone = root + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    const CommandLine command = parse({});
    EXPECT_EQ(command.action, CommandLine::refuse);
    EXPECT_EQ(command.text.rfind("tq7conf: cannot use the working directory as the folder: ", 0), 0u) << command.text;
    EXPECT_EQ(parse({root + "/card"}).folder, root + "/card");  // a folder given still works
}
