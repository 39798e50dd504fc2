// The contrast of two colours as WCAG 2 defines it, from 1:1 to 21:1: text
// wants at least 4.5 on its background. Plain code.
#pragma once

#include <FL/Enumerations.H>

#include <algorithm>
#include <cmath>

inline double linearChannel(unsigned channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// For toolkit RGB colours (0xRRGGBB00).
inline double luminance(Fl_Color colour)
{
    return 0.2126 * linearChannel((colour >> 24) & 0xff) + 0.7152 * linearChannel((colour >> 16) & 0xff) +
           0.0722 * linearChannel((colour >> 8) & 0xff);
}

inline double contrastRatio(Fl_Color foreground, Fl_Color background)
{
    const double a = luminance(foreground);
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
