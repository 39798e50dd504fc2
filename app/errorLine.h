// What went wrong, as one line on standard error after the program's name.
#pragma once

#include <string>

// "tq7conf: line" and a newline on standard error.
void sayError(const std::string& line);
