// The tool's texts in the language the desktop asks for: the catalogs of the
// text domain "tq7conf", opened only when that language is not English.
#pragma once

// Marks a text kept in a table for the catalogs; it is translated where shown.
#define trNoop(text) (text)

namespace platform {

// Chooses the texts' language (Linux: LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as
// gettext reads them; Windows: the user's interface language) and opens its
// catalog. First thing in main: the command line's texts are translated too.
void chooseTextLanguage();

// Puts the texts' language back after setlocale(LC_ALL, ...) changed it with the rest.
void keepTextLanguage();

// The translation of an English text, or the text itself where there is none.
// The result lives as long as the process.
const char* translated(const char* text);

// The form of one/many for count, by the language's plural rule.
const char* translatedPlural(const char* one, const char* many, unsigned long count);

}  // namespace platform
