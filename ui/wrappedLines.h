// Long text in lines, for a tooltip: the toolkit draws each line of a tooltip
// in one piece, so a long path would run off the screen with its end cut off.
// Plain code.
#pragma once

#include <cstddef>
#include <string>

// text with each line longer than columns characters (UTF-8 characters, not
// bytes) broken after its last separator ('/', '\' or a blank) that leaves the
// line at most columns long, or at columns where it has none. Line breaks in
// text stay.
std::string wrappedLines(const std::string& text, std::size_t columns);
