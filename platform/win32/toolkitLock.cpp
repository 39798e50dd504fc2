#include "platform/toolkitLock.h"

#include <FL/Fl.H>

namespace platform {

bool takeToolkitLock(std::string&)
{
    Fl::lock();  // on Windows the lock needs nothing that can run out
    return true;
}

}  // namespace platform
