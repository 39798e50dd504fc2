// One running instance per user, as the start sees it: the guard, the hand-over
// of a second start's folder, and the one line that says what went wrong.
#pragma once

#include <string>

// Name of the single-instance guard and window class of every window of the tool.
extern const char* const instanceName;

// -1 when this start goes on as the running instance (the first one, or one of
// its own when no guard can be had, said on standard error); otherwise a second
// start has handed folder over or failed to, and this is its exit code.
int keepToOneInstance(const std::string& folder);
