// Placeholder until the locale mapping lands: English (United States).
#include "platform/systemLanguage.h"

namespace platform {

unsigned short systemDefaultLanguage() { return 0x0409; }

}  // namespace platform
