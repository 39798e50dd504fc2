// The look that every window of the tool shares, applied once before the first window.
#pragma once

void applyGlobalLook();
