// The size factor for a screen, from what its desktop tells X programs.
#pragma once

// xftDpi is the Xft.dpi resource ("192"), gdkScale the GDK_SCALE entry ("2");
// either may be null or empty. Xft.dpi counts when it holds a number, else
// GDK_SCALE. The factor is that dpi over 96 (or that scale), rounded to a step
// of 0.25, and never below 1.
double scaleFactor(const char* xftDpi, const char* gdkScale);
