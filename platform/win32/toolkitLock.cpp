#include "platform/toolkitLock.h"

namespace platform {

Result<void> takeToolkitLock()
{
    Fl::lock();  // on Windows the lock needs nothing that can run out
    makeEventLoopQueue();
    return {};
}

}  // namespace platform
