/*
 * Always gives an empty string and asks the system for nothing.
 */
#include "platform/desktopDpi.h"

namespace platform {

std::string desktopDpi()
{
    return std::string();
}

}  // namespace platform
