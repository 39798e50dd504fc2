/*
 * Checks how the recorder's one-line settings file is read into CameraSettings and written from
 * it. The tests build up from splitting text and reading numbers, through parsing and formatting a
 * whole line and filling the settings from the clock, to saving and loading a real file. Most
 * compare against the fixed values of sample(), and whole results go through sameValues(). A
 * written line has 00 for the seconds, so round trips set the expected second to 0 before
 * comparing. The clock tests set the process-wide TZ variable and call tzset() after each change,
 * as the conversion to local time depends on both.
 */
#include "settings/cameraSettings.h"
#include "tests/fileBytes.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The seconds are 33 rather than 0 so that a test can see them dropped. The options are those that
// settingsFromClock() sets with KeepOptions::no, and they format as "Y0Y".
CameraSettings sample()
{
    CameraSettings s;
    s.year = 2021; s.month = 5; s.day = 20; s.hour = 14; s.minute = 7; s.second = 33;
    s.motion = 0; s.showDateTime = 1; s.resolution = 0; s.loopRecord = 1;
    return s;
}

// A field added to CameraSettings must be added here too, or the round-trip tests will not notice
// when it is lost.
bool sameValues(const CameraSettings& a, const CameraSettings& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.motion == b.motion &&
           a.showDateTime == b.showDateTime && a.resolution == b.resolution && a.loopRecord == b.loopRecord;
}

// A private directory per test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. Without a directory, path would be
    // "/time.txt" in the root of the file system.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    // Members are initialised in the order of declaration, so scratch must stay before dir, and
    // dir before path.
    ScratchDirectory scratch;
    const std::string dir = scratch.path;
    const std::string path = dir + "/time.txt";
};

}  // namespace

TEST(SplitString, GivesOnePieceMoreThanDelimiters)
{
    using V = std::vector<std::string>;
    // V{""} is a list holding one empty string, not an empty list: text without a delimiter is
    // still one piece.
    EXPECT_EQ(splitString("", ' '), V{""});
    EXPECT_EQ(splitString("abc", ' '), V{"abc"});
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ(splitString("a b", ' '), (V{"a", "b"}));
    EXPECT_EQ(splitString("a  b", ' '), (V{"a", "", "b"}));
    EXPECT_EQ(splitString(" a ", ' '), (V{"", "a", ""}));
    EXPECT_EQ(splitString("2021-05-20-9", '-'), (V{"2021", "05", "20", "9"}));
}

TEST(ReadNumber, ReadsAsAtoiAndSaturates)
{
    // White space, then one sign, then digits up to the first other character: "0x1F" stops at the
    // x and gives 0, and "- 5" has no digit right after its sign. Saturation goes by value and not
    // by the number of digits, so the 22 digits of "0000000000000000000012" still give 12.
    const struct { const char* text; int32_t value; } cases[] = {
        {"", 0}, {"abc", 0}, {"+", 0}, {"-", 0}, {"0x1F", 0}, {"07", 7}, {"  42", 42}, {"\t\n-5", -5},
        {"+7", 7}, {"12ab", 12}, {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX}, {"-2147483648", INT32_MIN}, {"-2147483649", INT32_MIN},
        {"-99999999999999999999", INT32_MIN}, {"0000000000000000000012", 12}, {"- 5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseSettingsLine, ReadsTheFourGroups)
{
    CameraSettings s;
    ASSERT_TRUE(parseSettingsLine("2021-05-20 14:07:00 motion:7 N1N", s));
    EXPECT_EQ(s.year, 2021); EXPECT_EQ(s.month, 5); EXPECT_EQ(s.day, 20);
    EXPECT_EQ(s.hour, 14); EXPECT_EQ(s.minute, 7); EXPECT_EQ(s.second, 0);
    // The motion value is kept as read, 7 here, and not reduced to 0 or 1.
    EXPECT_EQ(s.motion, 7); EXPECT_EQ(s.showDateTime, 0); EXPECT_EQ(s.resolution, 1); EXPECT_EQ(s.loopRecord, 0);
}

TEST(ParseSettingsLine, AcceptsAndRejectsAsTheRecorderFormatSays)
{
    // The two-space case follows from splitString(): the tokens become the date, an empty one, the
    // time and "motion:0", so the empty piece stands where the time is expected. Only the verdict
    // is checked here; what a rejected line leaves in the fields has its own tests below.
    const struct { const char* line; bool accepted; } cases[] = {
        {"2021-05-20 14:07:00 motion:0 Y0Y", true},
        {"2021-05-20 14:07:00 motion:0 Y0Y trailing words", true},  // tokens after the fourth are ignored
        {"2021-05-20-9 14:07:00:5 motion:0:x Y0Yzz", true},         // pieces beyond those named are ignored
        {"", false},
        {"2021-05-20 14:07:00 motion:0", false},                    // three tokens
        {"2021-05-20  14:07:00 motion:0 Y0Y", false},               // two spaces shift the groups
        {"2021-05-20\t14:07:00 motion:0 Y0Y", false},               // only the space separates
        {"2021-05-20 14:07:00 Motion:1 Y0Y", false},                // "motion" is case-sensitive
        {"2021-05-20 14:07 motion:0 Y0Y", false},                   // time of two pieces
        {"2021-05 14:07:00 motion:0 Y0Y", false},                   // date of two pieces
        {"2021-05-20 14:07:00 motion Y0Y", false},                  // motion without a value
        {"2021-05-20 14:07:00 motion:0 Y0", false},                 // two flag characters
    };
    for (const auto& c : cases) {
        CameraSettings s;
        EXPECT_EQ(parseSettingsLine(c.line, s), c.accepted) << c.line;
    }
}

TEST(ParseSettingsLine, FlagsTakeOnlyTheirOwnCharacter)
{
    // The tests differ by flag: the first and third count as 1 only for a capital Y, while the
    // middle one counts as 0 only for the character 0. So "y1y" gives 0, 1, 0 and "YxY" gives 1,
    // 1, 1.
    const struct { const char* flags; int showDateTime, resolution, loopRecord; } cases[] = {
        {"Y0Y", 1, 0, 1}, {"N1N", 0, 1, 0}, {"y1y", 0, 1, 0}, {"N2Y", 0, 1, 1}, {"Y0N", 1, 0, 0}, {"YxY", 1, 1, 1},
    };
    for (const auto& c : cases) {
        CameraSettings s;
        ASSERT_TRUE(parseSettingsLine(std::string("2021-05-20 14:07:00 motion:0 ") + c.flags, s)) << c.flags;
        EXPECT_EQ(s.showDateTime, c.showDateTime) << c.flags;
        EXPECT_EQ(s.resolution, c.resolution) << c.flags;
        EXPECT_EQ(s.loopRecord, c.loopRecord) << c.flags;
    }
}

// Parsing is not all or nothing. The misspelt third group makes the line fail, yet the flags after
// it are still stored and only motion keeps its old value. A caller that needs its old settings
// after a failure must parse into a copy.
TEST(ParseSettingsLine, ARejectedLineHasWrittenTheGroupsItRecognised)
{
    CameraSettings s = sample();
    EXPECT_FALSE(parseSettingsLine("2019-03-04 05:06:07 Motion:1 N1N", s));
    EXPECT_EQ(s.year, 2019); EXPECT_EQ(s.month, 3); EXPECT_EQ(s.day, 4);
    EXPECT_EQ(s.hour, 5); EXPECT_EQ(s.minute, 6); EXPECT_EQ(s.second, 7);
    EXPECT_EQ(s.motion, sample().motion);
    EXPECT_EQ(s.showDateTime, 0); EXPECT_EQ(s.resolution, 1); EXPECT_EQ(s.loopRecord, 0);
}

TEST(ParseSettingsLine, NoFieldChangesWhenTheLineHasTooFewTokens)
{
    CameraSettings s = sample();
    // Two tokens only: the count is checked before any group is stored, so here even the valid
    // date and time leave no trace.
    EXPECT_FALSE(parseSettingsLine("1999-01-01 00:00:00", s));
    EXPECT_TRUE(sameValues(s, sample()));
}

TEST(FormatSettingsLine, WritesTheRecorderLineWithCrLf)
{
    CameraSettings s = sample();
    EXPECT_EQ(formatSettingsLine(s), "2021-05-20 14:07:00 motion:0 Y0Y\r\n");  // seconds always 00
    // A year of five digits is written in full, not cut to four.
    s.year = 12345; s.month = 12; s.day = 31; s.hour = 23; s.minute = 59;
    s.motion = 1; s.showDateTime = 0; s.resolution = 1; s.loopRecord = 0;
    EXPECT_EQ(formatSettingsLine(s), "12345-12-31 23:59:00 motion:1 N1N\r\n");
    // Any nonzero flag is written as Y, here 7 and -1. Motion and resolution still hold the 1 of
    // the case before.
    s.year = 2000; s.month = 1; s.day = 1; s.hour = 0; s.minute = 0; s.showDateTime = 7; s.loopRecord = -1;
    EXPECT_EQ(formatSettingsLine(s), "2000-01-01 00:00:00 motion:1 Y1Y\r\n");
}

TEST(FormatSettingsLine, ALineOf79CharactersHasNoRoomForItsLineEnd)
{
    // The line and its LF share 79 characters. Only values the form never lets
    // through make lines this long; none is longer than 79.
    CameraSettings s = sample();
    // With these five at ten digits each, the minute alone decides the length. Nine digits make a
    // line of 78 characters, and the LF is the 79th; ten digits make 79, and the whole CR LF is
    // left out. The CR does not count towards the limit.
    s.year = s.month = s.day = s.hour = s.motion = INT32_MAX;
    const struct {
        int32_t minute;
        const char* line;
    } cases[] = {
        {12345678, "2147483647-2147483647-2147483647 2147483647:12345678:00 motion:2147483647 Y0Y\r\n"},
        {123456789, "2147483647-2147483647-2147483647 2147483647:123456789:00 motion:2147483647 Y0Y\r\n"},
        {1234567890, "2147483647-2147483647-2147483647 2147483647:1234567890:00 motion:2147483647 Y0Y"},
        {INT32_MAX, "2147483647-2147483647-2147483647 2147483647:2147483647:00 motion:2147483647 Y0Y"},
    };
    for (const auto& c : cases) {
        s.minute = c.minute;
        EXPECT_EQ(formatSettingsLine(s), c.line);
    }
}

TEST(FormatSettingsLine, EveryInRangeValueReadsBack)
{
    // Each field over its whole accepted range (the year over a wide span), the others fixed.
    auto roundTrip = [](const CameraSettings& s) {
        std::string line = formatSettingsLine(s);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        // Takes off the CR LF just checked, so that the parser gets the bare line.
        line.erase(line.size() - 2);
        CameraSettings back;
        EXPECT_TRUE(parseSettingsLine(line, back)) << line;
        CameraSettings expected = s;
        expected.second = 0;
        EXPECT_TRUE(sameValues(back, expected)) << line;
    };
    // The span crosses from 9999 to 10000, where the year grows to five digits and the groups
    // after it move along.
    for (int year = 2000; year <= 10100; ++year) { CameraSettings s = sample(); s.year = year; roundTrip(s); }
    for (int month = 1; month <= 12; ++month) { CameraSettings s = sample(); s.month = month; roundTrip(s); }
    for (int day = 1; day <= 31; ++day) { CameraSettings s = sample(); s.day = day; roundTrip(s); }
    for (int hour = 0; hour <= 23; ++hour) { CameraSettings s = sample(); s.hour = hour; roundTrip(s); }
    for (int minute = 0; minute <= 59; ++minute) { CameraSettings s = sample(); s.minute = minute; roundTrip(s); }
    // Each bit of options is one setting, so 16 rounds cover all combinations: 6 is binary 0110
    // and gives motion 0, showDateTime 1, resolution 1, loopRecord 0.
    for (int options = 0; options < 16; ++options) {
        CameraSettings s = sample();
        s.motion = options & 1; s.showDateTime = (options >> 1) & 1;
        s.resolution = (options >> 2) & 1; s.loopRecord = (options >> 3) & 1;
        roundTrip(s);
    }
    CameraSettings big = sample();
    // The largest value readNumber() can return, which must come back by being read exactly.
    big.year = INT32_MAX;
    roundTrip(big);
}

TEST(SettingsFromClock, TakesLocalTimeAndDropsSeconds)
{
    setenv("TZ", "UTC", 1);
    tzset();
    CameraSettings s = sample();
    // Each option is the opposite of what KeepOptions::no sets, so the two calls below cannot give
    // the same result by chance.
    s.motion = 1; s.showDateTime = 0; s.resolution = 1; s.loopRecord = 0;
    settingsFromClock(s, KeepOptions::yes, 1621519659);  // 2021-05-20 14:07:39 UTC
    EXPECT_EQ(s.year, 2021); EXPECT_EQ(s.month, 5); EXPECT_EQ(s.day, 20);
    EXPECT_EQ(s.hour, 14); EXPECT_EQ(s.minute, 7); EXPECT_EQ(s.second, 0);
    EXPECT_EQ(s.motion, 1); EXPECT_EQ(s.showDateTime, 0); EXPECT_EQ(s.resolution, 1); EXPECT_EQ(s.loopRecord, 0);

    settingsFromClock(s, KeepOptions::no, 1621519659);
    EXPECT_EQ(s.motion, 0); EXPECT_EQ(s.showDateTime, 1); EXPECT_EQ(s.resolution, 0); EXPECT_EQ(s.loopRecord, 1);

    // Tokyo is nine hours ahead of UTC, so 14:07 becomes 23:07 on the same day.
    setenv("TZ", "Asia/Tokyo", 1);  // a calendar time is converted to the local clock
    tzset();
    settingsFromClock(s, KeepOptions::no, 1621519659);
    EXPECT_EQ(s.day, 20); EXPECT_EQ(s.hour, 23);
    unsetenv("TZ");
    tzset();
}

TEST(FirstLine, EndsWithinTheBoundOrIsUnreadable)
{
    // One character less than the bound, so that its LF is the last character that still falls
    // within it.
    const std::string full(firstLineBound - 1, 'x');
    // Text that fills the bound without a line end cannot be told from the start of a longer line,
    // so it gives an empty line; shorter text such as "abc" is complete as it stands. The
    // byte-order mark is a literal of its own because the hex escape would otherwise swallow the
    // letters "abc" as further digits.
    const struct { std::string text; std::string line; } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"abc\r\ndef", "abc"},
        {full + "\n", full},                                   // the longest line read
        {std::string(firstLineBound, 'x'), ""},                // fills the bound: a longer line, cut
        {std::string(firstLineBound - 1, 'x') + "y", ""},
        {"\xEF\xBB\xBF" "abc\n", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstLine(c.text), c.line) << c.text.size() << " bytes";
}

TEST(SettingsFromClock, AYearPastTheInt32RangeSaturates)
{
    setenv("TZ", "UTC", 1);
    tzset();
    CameraSettings s;
    // The last second the C library converts: 31 Dec of year 2^31 - 1 + 1900.
    settingsFromClock(s, KeepOptions::no, std::time_t(67768036191676799LL));
    // The real year is 2147485547, which is 1900 above INT32_MAX. Only the year is clamped; the
    // other fields keep their true values.
    EXPECT_EQ(s.year, INT32_MAX);
    EXPECT_EQ(s.month, 12); EXPECT_EQ(s.day, 31); EXPECT_EQ(s.hour, 23); EXPECT_EQ(s.minute, 59);
    unsetenv("TZ");
    tzset();
}

TEST_F(SettingsFile, SaveThenLoadGivesTheSameValues)
{
    ASSERT_TRUE(saveSettings(sample(), path.c_str()));
    EXPECT_EQ(fileBytes(path), "2021-05-20 14:07:00 motion:0 Y0Y\r\n");
    CameraSettings back;
    ASSERT_TRUE(loadSettings(back, path.c_str()));
    CameraSettings expected = sample();
    expected.second = 0;
    EXPECT_TRUE(sameValues(back, expected));
}

TEST_F(SettingsFile, SaveReplacesALongerFile)
{
    // The new line has 34 bytes, so comparing the whole file shows that none of the 500 old ones
    // remain behind it.
    writeBytes(path, std::string(500, 'x'));
    ASSERT_TRUE(saveSettings(sample(), path.c_str()));
    EXPECT_EQ(fileBytes(path), "2021-05-20 14:07:00 motion:0 Y0Y\r\n");
}

TEST_F(SettingsFile, LoadReadsOnlyTheFirstLine)
{
    // In the last two cases the first four tokens alone would parse, as parseSettingsLine()
    // ignores what follows them. They are refused because 32 characters of settings, a space and
    // 4100 more run past the 4 KiB without a line end.
    const struct { std::string bytes; bool accepted; int year; } cases[] = {
        {"2021-05-20 14:07:00 motion:0 Y0Y\n", true, 2021},
        {"2021-05-20 14:07:00 motion:0 Y0Y\r\n", true, 2021},
        {"2021-05-20 14:07:00 motion:0 Y0Y", true, 2021},                  // no line end
        {"\xEF\xBB\xBF" "2021-05-20 14:07:00 motion:0 Y0Y\r\n", true, 2021},  // editor's byte-order mark
        {"2022-01-01 00:00:00 motion:0 Y0Y\r\n2023-01-01 00:00:00 motion:0 Y0Y\r\n", true, 2022},
        {"\n2021-05-20 14:07:00 motion:0 Y0Y\n", false, 0},                 // empty first line
        {"\r\n2021-05-20 14:07:00 motion:0 Y0Y\r\n", false, 0},
        {"", false, 0},
        {"\xEF\xBB\xBF", false, 0},
        {"garbage\n", false, 0},
        // Only the first 4 KiB are read: the first line must end within them.
        {"2021-05-20 14:07:00 motion:0 Y0Y\n" + std::string(10000, 'x'), true, 2021},
        {"2021-05-20 14:07:00 motion:0 Y0Y " + std::string(4100, 'x') + "\n", false, 0},
        {"2021-05-20 14:07:00 motion:0 Y0Y " + std::string(4100, 'x'), false, 0},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        CameraSettings s;
        EXPECT_EQ(loadSettings(s, path.c_str()), c.accepted) << c.bytes.substr(0, 60);
        // The year of a refused case is a mere filler and is not compared.
        if (c.accepted) {
            EXPECT_EQ(s.year, c.year) << c.bytes.substr(0, 60);
        }
    }
}

TEST_F(SettingsFile, LoadFailsWithoutChangesWhenThereIsNothingToRead)
{
    CameraSettings s = sample();
    EXPECT_FALSE(loadSettings(s, path.c_str()));  // no file
    // Has to come after the check for the missing file, as it takes the same path. On Linux a
    // folder can be opened for reading and fails only at the read, so it is a failure of its own
    // kind.
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);      // a folder named time.txt
    EXPECT_FALSE(loadSettings(s, path.c_str()));
    EXPECT_TRUE(sameValues(s, sample()));
}

TEST_F(SettingsFile, SaveFailsWhereTheFileCannotBeWrittenAndSaysWhy)
{
    using platform::FailureKind;
    // /dev/full can be opened and fails each write with "No space left on device"; the different
    // reason expected here shows that it was refused before any write. The other two reasons are
    // the C library's own English wording, so they hold only while its messages are not
    // translated. Only the missing folder counts as gone.
    const struct { std::string fileName; const char* failure; FailureKind kind; } cases[] = {
        {"/dev/full", "Not a regular file", FailureKind::other},  // a device is never opened
        {dir + "/missing/time.txt", "No such file or directory", FailureKind::gone},
        {dir, "Is a directory", FailureKind::other},
    };
    for (const auto& c : cases) {
        const platform::Result<void> saved = saveSettings(sample(), c.fileName.c_str());
        EXPECT_FALSE(saved) << c.fileName;
        EXPECT_EQ(saved.reason(), c.failure) << c.fileName;
        EXPECT_EQ(saved.kind(), c.kind) << c.fileName;
    }
}

TEST_F(SettingsFile, SaveToAReadOnlyFileFailsAndLeavesItUnchanged)
{
    writeBytes(path, "old contents\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // mkdtemp() makes the directory with mode 0700. Without this, the child could not reach the
    // file once it has changed its user, and the save would fail for the directory instead of the
    // file's mode.
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    // Root writes through file modes, so the write is tried as an ordinary user.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // Only the child gives up its rights; the parent keeps its own for reading the file and
    // removing the directory.
    if (child == 0) {
        // The group goes first, because after setuid() the process may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // The status is turned round: a refused save, the wanted outcome, exits with 0. _exit()
        // also skips the destructors and exit handlers, so the child neither removes the scratch
        // directory under the parent nor finishes the test run a second time.
        _exit(saveSettings(sample(), path.c_str()) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write was reported as success; 2: privileges not dropped";
    EXPECT_EQ(fileBytes(path), "old contents\n");
}
