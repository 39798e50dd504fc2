// Runtime locale and interface face from the system's default language.
#pragma once

extern const char* localeName;     // given to the runtime library
extern const char* interfaceFace;  // registered as toolkit font 16; the toolkit keeps the pointer

// Sets localeName, interfaceFace and the runtime library's locale. Silent.
void selectLocale();
