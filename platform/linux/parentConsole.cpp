#include "platform/parentConsole.h"

#include <csignal>

namespace platform {

// A program here inherits the descriptors of its caller, whatever they are. A
// pipe whose reader has gone fails the write, which the caller reports as
// standard output's failure, instead of ending the program unannounced.
void attachParentConsole() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace platform
