/*
 * Checks how the settings line for a given moment is built: the time comes from the clock, the
 * options from a file that may be missing or malformed. lineForNow runs settingsForNow and
 * formatSettingsLine on a scratch file with the zone set to UTC, so the expected text does not
 * depend on the machine's zone.
 */
#include "settings/nowSettings.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::time_t may20 = 1621519659;  // 2021-05-20 14:07:39 UTC

std::string lineForNow(const char* fileContent, std::time_t now = may20)
{
    ScratchDirectory scratch;
    const std::string path = scratch.path + "/time.txt";
    // Null leaves the path without a file, while "" makes an empty one.
    if (fileContent)
        std::ofstream(path, std::ios::binary) << fileContent;
    setenv("TZ", "UTC", 1);
    tzset();
    const std::string line = formatSettingsLine(settingsForNow(path.c_str(), now));
    unsetenv("TZ");
    tzset();
    return line;
}

}  // namespace

TEST(SettingsForNow, TakesTheClockAndKeepsOnlyAValidLinesOptionsAsTheFormShowsThem)
{
    const struct { const char* file; const char* line; } cases[] = {
        {nullptr, "2021-05-20 14:07:00 motion:0 Y0Y\r\n"},                         // no file: defaults
        {"", "2021-05-20 14:07:00 motion:0 Y0Y\r\n"},                              // empty
        {"2019-01-02 03:04:05 motion:1 N1N\r\n", "2021-05-20 14:07:00 motion:1 N1N\r\n"},
        {"2019-01-02 03:04:05 motion:7 y2y\n", "2021-05-20 14:07:00 motion:1 N1N\r\n"},   // on is 1
        {"1999-99-99 99:99:99 motion:-3 Y0Y extra\n", "2021-05-20 14:07:00 motion:1 Y0Y\r\n"},
        {"2019-01-02 03:04 motion:1 N1N\n", "2021-05-20 14:07:00 motion:0 Y0Y\r\n"},  // rejected
        {"\nlater lines do not count\n", "2021-05-20 14:07:00 motion:0 Y0Y\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineForNow(c.file), c.line) << (c.file ? c.file : "(no file)");
}

TEST(SettingsForNow, CorrectsAClockBeforeTheYear2000AsTheFormDoes)
{
    // 915192000 is noon UTC on that day, so only the year is changed.
    EXPECT_EQ(lineForNow(nullptr, 915192000), "2000-01-01 12:00:00 motion:0 Y0Y\r\n");  // 1999-01-01
}
