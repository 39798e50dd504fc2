// The footer line's text: the folder written into, fitted to the line. Plain
// code; the width of a text comes from the caller.
#pragma once

#include <functional>
#include <string>

using TextWidth = std::function<double(const std::string& text)>;

// folder with the home folder written as "~" ("~/cards" below it); folder
// itself where home is empty or the root.
std::string homeShortened(const std::string& folder, const std::string& home);

// text as it is where width(text) <= room, else its start and end with "…" between,
// as long as fits (keeping whole UTF-8 characters, the end a little longer).
std::string middleShortened(const std::string& text, double room, const TextWidth& width);
