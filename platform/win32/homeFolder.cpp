/*
 * Gives the user's profile folder in UTF-8, or an empty string where USERPROFILE is unset.
 */
#include "platform/homeFolder.h"
#include "platform/win32/utf8Text.h"

#include <cstdlib>

namespace platform {

std::string homeFolder()
{
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    return profile ? utf8(profile) : std::string();
}

std::string folderShownAsTilde() { return std::string(); }

}  // namespace platform
