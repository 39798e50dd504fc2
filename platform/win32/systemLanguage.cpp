#include "platform/systemLanguage.h"

#include "platform/win32/languageTable.h"

#include <windows.h>

namespace platform {

// The system's default, not the user's: the language the recorder's owners
// installed Windows in.
SystemLanguage systemLanguage() { return languageFor(GetSystemDefaultLangID()); }

}  // namespace platform
