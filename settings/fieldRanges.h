// The accepted range of each date and time field and the value that replaces
// one outside it. Plain data, so the rules are the same wherever they apply.
#pragma once

#include <cstdint>

struct FieldRange {
    int32_t lowest;
    int32_t highest;
    int32_t fallback;

    int32_t corrected(int32_t value) const { return value < lowest || value > highest ? fallback : value; }
};

constexpr FieldRange yearRange{2000, INT32_MAX, 2000};  // no upper bound
constexpr FieldRange monthRange{1, 12, 1};
constexpr FieldRange dayRange{1, 31, 1};  // not checked against the month's length
constexpr FieldRange hourRange{0, 23, 0};
constexpr FieldRange minuteRange{0, 59, 0};
