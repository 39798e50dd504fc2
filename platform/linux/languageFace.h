// The face that fontconfig has for the script of a locale's language.
#pragma once

#include <string>

namespace platform {

// Below this code point are the Latin, Greek and Cyrillic letters, which every
// interface face has.
const unsigned everyFaceHas = 0x0530;

// The family that fontconfig matches to sans-serif in the language of
// localeName ("ja_JP.UTF-8"). Empty where every interface face has the
// language's letters, whose answer would change nothing but cost the start
// fontconfig's configuration before the toolkit loads it; where fontconfig
// knows no such language; and where no installed face has its letters.
std::string languageFace(const char* localeName);

}  // namespace platform
