/*
 * Turns each colour into a relative luminance and divides the lighter by the darker, so the order
 * of the arguments does not matter.
 */
#include "ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(unsigned channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(Fl_Color colour)
{
    return 0.2126 * linear((colour >> 24) & 0xff) + 0.7152 * linear((colour >> 16) & 0xff) +
           0.0722 * linear((colour >> 8) & 0xff);
}

}  // namespace

double contrastRatio(Fl_Color foreground, Fl_Color background)
{
    const double a = luminance(foreground);
    const double b = luminance(background);
    // White on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
