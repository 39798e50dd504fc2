// The system's folder chooser.
#pragma once

#include <string>

// Lets the user pick a folder, starting in start; the folder as an absolute
// path with links resolved, or empty when the user cancelled or picked what is
// no folder (by then), which a dialog titled title says.
std::string chooseFolder(const std::string& start, const char* title);
