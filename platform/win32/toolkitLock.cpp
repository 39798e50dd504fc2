#include "platform/toolkitLock.h"

#include <FL/Fl.H>

namespace platform {

Result<void> takeToolkitLock()
{
    Fl::lock();  // on Windows the lock needs nothing that can run out
    return {};
}

}  // namespace platform
