#include "platform/toolkitLock.h"
#include "platform/systemWords.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

Result<void> takeToolkitLock()
{
    // The lock wakes the event loop through a pipe. When the toolkit cannot make
    // it (out of file descriptors) it watches descriptor 0 in its place, and an
    // idle window spins on a standard input at its end. A pipe made and closed
    // here first shows that the two descriptors are there for it.
    int ends[2];
    if (pipe(ends) != 0)
        return Failure{systemWords(errno)};
    close(ends[0]);
    close(ends[1]);
    Fl::lock();
    makeEventLoopQueue();
    return {};
}

}  // namespace platform
