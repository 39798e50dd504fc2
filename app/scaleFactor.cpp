/*
 * Turns two desktop settings, given as text, into one drawing factor in quarter steps.
 */
#include "app/scaleFactor.h"

#include <cmath>

namespace {

// A plain decimal ("192", "144.5"), read the same whatever the locale's decimal
// sign; anything else gives -1.
double plainNumber(const char* text)
{
    if (!text)
        return -1;
    while (*text == ' ' || *text == '\t')
        ++text;
    double value = 0;
    bool digits = false;
    for (; *text >= '0' && *text <= '9'; ++text, digits = true)
        value = value * 10 + (*text - '0');
    if (*text == '.')
        for (double place = 0.1; *++text >= '0' && *text <= '9'; place /= 10, digits = true)
            value += (*text - '0') * place;
    while (*text == ' ' || *text == '\t')
        ++text;
    return digits && !*text ? value : -1;
}

}  // namespace

double scaleFactor(const char* xftDpi, const char* gdkScale)
{
    const double dpi = plainNumber(xftDpi);
    const double scale = dpi > 0 ? dpi / 96 : plainNumber(gdkScale);
    // An Xft.dpi of 144.5 gives about 1.505; times 4 that is 6.02, rounded to 6, so the factor is
    // 1.5.
    const double stepped = std::round(scale * 4) / 4;
    // Two unusable texts arrive here as -1 and so end as 1.
    return stepped > 1 ? stepped : 1;
}
