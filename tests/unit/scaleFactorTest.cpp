/*
 * Checks how a scale factor is derived from two settings that arrive as text or as null. One table
 * pairs the inputs with the expected factor: the first value is divided by 96 and lands on a
 * quarter step, and the second matters only when the first gives no positive number. With neither
 * usable the factor is 1.
 */
#include "app/scaleFactor.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScaleFactor, DpiOver96InQuarterStepsNeverBelowOne)
{
    const struct {
        const char* xftDpi;
        const char* gdkScale;
        double factor;
    } cases[] = {
        {"96", nullptr, 1},       {"192", nullptr, 2},      {"144", nullptr, 1.5},  {"120", nullptr, 1.25},
        {"168", nullptr, 1.75},   {"288", nullptr, 3},      {"100", nullptr, 1},    // 1.04
        {"108", nullptr, 1.25},   // 1.125, half a step up
        {"130", nullptr, 1.25},   // 1.354
        {"131", nullptr, 1.25},   // 1.365
        {"132", nullptr, 1.5},    // 1.375, half a step up
        {"72", nullptr, 1},       {"192.0", nullptr, 2},    {" 192 ", nullptr, 2},  {"144.5", nullptr, 1.5},
        // GDK_SCALE counts where Xft.dpi says nothing usable, and only then.
        {nullptr, "2", 2},        {"", "2", 2},             {"abc", "3", 3},        {"0", "2", 2},
        {"-192", "2", 2},         {"96", "2", 1},           {"192", "1", 2},
        // Neither says anything usable.
        {nullptr, nullptr, 1},    {"", "", 1},              {"192dpi", nullptr, 1}, {"1,92", "x", 1},
        {nullptr, "0", 1},        {nullptr, "0.5", 1},      {".", ".", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xftDpi ? c.xftDpi : "(none)") + " / " + (c.gdkScale ? c.gdkScale : "(none)"));
        // Quarter steps are exact in binary, so the doubles can be compared with plain equality.
        EXPECT_EQ(scaleFactor(c.xftDpi, c.gdkScale), c.factor);
    }
}
