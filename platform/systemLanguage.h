// The system's default language as a Windows language identifier.
#pragma once

namespace platform {

unsigned short systemDefaultLanguage();

}  // namespace platform
