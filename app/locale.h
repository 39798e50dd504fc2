// The runtime locale and the interface face, from the language the system gives.
#pragma once

#include "platform/systemLanguage.h"

extern const char* localeName;     // given to the runtime library
extern const char* interfaceFace;  // registered as toolkit font 16; the toolkit keeps the pointer

// Sets localeName and interfaceFace from the system's language and hands the
// name to the runtime library. A name the library refuses is kept all the
// same and leaves the runtime locale as it was. Silent.
void selectLocale();

// The same for a language given.
void selectLocale(const platform::SystemLanguage& language);
