// A face for a text in a script that the interface face lacks (a card named in
// Japanese in an English session), for a toolkit that draws each text from one
// face and shows the glyphs that face lacks as boxes.
#pragma once

#include <string>

namespace platform {

// The installed face that has the most of the characters of text (UTF-8) that
// face lacks, nearest to face among those; empty where face has them all, where
// no face has more of them, or where the toolkit falls back to other faces itself.
// Latin, Greek and Cyrillic letters count as every face's.
std::string faceCovering(const char* face, const std::string& text);

}  // namespace platform
