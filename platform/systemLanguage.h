// The language the tool runs in: a locale name for the runtime library and the
// face of the interface font, one that shows the language's script.
#pragma once

namespace platform {

struct SystemLanguage {
    const char* localeName;     // for setlocale
    const char* interfaceFace;  // for the toolkit, which keeps the pointer
};

// Windows: from the system's default language. Linux: from the locale the
// environment asks for, with the face that fontconfig gives its language.
// Both texts live as long as the process. Silent; a language without a face of
// its own gets "Segoe UI".
SystemLanguage systemLanguage();

}  // namespace platform
