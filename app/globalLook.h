// The look that every window of the tool shares, applied once before the first window.
#pragma once

// Name of the single-instance guard and window class of every window of the tool.
extern const char* const instanceName;

void applyGlobalLook();
