// The locale name and the interface face of each Windows language. Plain code,
// without Win32 calls, so that the table is tested on every system.
#pragma once

#include "platform/systemLanguage.h"

namespace platform {

// The row for a Windows language identifier: 0x7C04 (Chinese, traditional
// script) first, then the low 8 bits; any other language gets "C.utf8" and
// "Segoe UI". Every text is a constant that lives as long as the process.
const SystemLanguage& languageFor(unsigned short languageId);

}  // namespace platform
