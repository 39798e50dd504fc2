// Runtime locale and interface face from the system's default language.
#pragma once

extern const char* localeName;     // given to the runtime library
extern const char* interfaceFace;  // registered as toolkit font 16; the toolkit keeps the pointer

struct LanguageRow {
    const char* localeName;
    const char* interfaceFace;
};

// The row for a Windows language identifier: 0x7C04 (Chinese, traditional
// script) first, then the low 8 bits; any other language gets "C.utf8" and
// "Segoe UI". Every text is a constant that lives as long as the process.
const LanguageRow& languageFor(unsigned short languageId);

// Sets localeName and interfaceFace from the row of languageId and hands the
// name to the runtime library. A name the library refuses is kept all the
// same and leaves the runtime locale as it was. Silent.
void selectLocale(unsigned short languageId);

// The same for the system's default language.
void selectLocale();
