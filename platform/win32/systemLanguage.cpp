#include "platform/systemLanguage.h"

#include <windows.h>

namespace platform {

// The system's default, not the user's: the language the recorder's owners
// installed Windows in.
unsigned short systemDefaultLanguage() { return GetSystemDefaultLangID(); }

}  // namespace platform
