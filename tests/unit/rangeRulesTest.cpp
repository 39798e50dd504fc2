/*
 * Checks the correction of settings that lie outside their ranges. The tests pass settings through
 * corrected and compare either the date and time as text or single fields. Together they fix an
 * order as well: the day is judged against the year and month after their own correction.
 */
#include "settings/rangeRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The default hour and minute are in range, so cases about the day vary the date alone.
CameraSettings dateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 12, int32_t minute = 30)
{
    CameraSettings s;
    s.year = year; s.month = month; s.day = day; s.hour = hour; s.minute = minute;
    return s;
}

std::string text(const CameraSettings& s)
{
    // Numbers are not padded, so a value out of range shows as it is: month 0 gives "-0-" and hour
    // -1 gives "-1:".
    return std::to_string(s.year) + "-" + std::to_string(s.month) + "-" + std::to_string(s.day) + " " +
           std::to_string(s.hour) + ":" + std::to_string(s.minute);
}

}  // namespace

TEST(RangeRules, EachFieldOutsideItsRangeTakesItsFallback)
{
    const struct { CameraSettings given; const char* corrected; } cases[] = {
        {dateTime(2021, 5, 20, 14, 7), "2021-5-20 14:7"},  // in range: unchanged
        {dateTime(1999, 0, 0, 24, 60), "2000-1-1 0:0"},
        {dateTime(INT32_MAX, 13, 32, -1, -1), "2147483647-1-1 0:0"},  // no upper bound for the year
        {dateTime(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN), "2000-1-1 0:0"},
        {dateTime(2000, 12, 31, 23, 59), "2000-12-31 23:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(corrected(c.given)), c.corrected) << text(c.given);
}

TEST(RangeRules, ADayBeyondItsMonthsLengthBecomesTheFirst)
{
    const struct { int32_t year, month, day, shown; } cases[] = {
        {2026, 2, 30, 1},  {2026, 2, 29, 1},  {2024, 2, 29, 29}, {2024, 2, 30, 1},
        {2100, 2, 29, 1},  {2000, 2, 29, 29},  // the century rule and its exception
        {2026, 4, 31, 1},  {2026, 6, 31, 1},  {2026, 9, 31, 1}, {2026, 11, 31, 1},
        {2026, 1, 31, 31}, {2026, 12, 31, 31}, {2026, 4, 30, 30},
        {2026, 14, 31, 31},  // the month falls back to January first, which has 31 days
        {1999, 2, 29, 29},   // the year falls back to 2000 first, whose February has 29 days
    };
    for (const auto& c : cases)
        EXPECT_EQ(corrected(dateTime(c.year, c.month, c.day)).day, c.shown) << text(dateTime(c.year, c.month, c.day));
}

TEST(RangeRules, OptionsBecomeOnOrOffAndTheSecondsStay)
{
    CameraSettings s = dateTime(2021, 5, 20);
    // An option counts as on for any value but 0: -3, 7 and 2 become 1. The seconds have no such
    // rule, so 77 passes through.
    s.second = 77; s.motion = -3; s.showDateTime = 0; s.resolution = 7; s.loopRecord = 2;
    const CameraSettings c = corrected(s);
    EXPECT_EQ(c.second, 77);
    EXPECT_EQ(c.motion, 1);
    EXPECT_EQ(c.showDateTime, 0);
    EXPECT_EQ(c.resolution, 1);
    EXPECT_EQ(c.loopRecord, 1);
}
