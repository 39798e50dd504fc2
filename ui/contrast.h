// The contrast of two colours as WCAG 2 defines it, from 1:1 to 21:1. Plain code.
#pragma once

#include <FL/Enumerations.H>

// For toolkit RGB colours (0xRRGGBB00); text wants at least 4.5 on its background.
double contrastRatio(Fl_Color foreground, Fl_Color background);
