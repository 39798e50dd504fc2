// Between the guard (instanceGuard.cpp), which a start that only hands over uses
// without the toolkit, and the serving of hand-overs in the toolkit's event loop
// (handOverServer.cpp).
#pragma once

namespace platform {

// The socket on which the running instance listens for hand-overs; -1 without.
int guardListener();

// Set once hand-overs are served: the guard ends the serving before it closes the listener.
extern void (*stopServingHandOvers)();

}  // namespace platform
