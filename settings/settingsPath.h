// Where the settings file lies: "time.txt" in the top of the folder worked in,
// for the read at start, the read after a hand-over, and Write.
#pragma once

#include <string>

// folder and the result in UTF-8.
std::string settingsPathIn(const std::string& folder);
