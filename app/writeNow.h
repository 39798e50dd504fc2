// tq7conf --now: the current local time into a folder's "time.txt", without a
// window, a display or the one-instance guard (for a hook run when a card is inserted).
#pragma once

#include <string>

// Writes the line, prints it on standard output and returns 0; on failure prints
// one line with the system's reason on standard error and returns 1.
int writeNow(const std::string& folder);
