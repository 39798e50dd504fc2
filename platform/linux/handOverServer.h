// The running instance's side of the hand-over: connections on the listening
// socket are served inside the toolkit's event loop, many at a time, each
// gathered as its bytes come and closed one second after it was accepted at the
// latest, so that no peer, slow or silent, holds up the window; when all are in
// use, the quietest gives way to a newcomer. The folder that came is checked on
// a thread of its own (a few seconds at most before the connection closes
// unanswered), so that neither does a hung folder. The toolkit's lock must have
// been taken (takeToolkitLock) before the first connection.
#pragma once

#include "platform/instanceGuard.h"

namespace platform {

// From now on connections on listener reach receiver; a null receiver closes
// the open ones unanswered and stops watching listener.
void serveHandOvers(int listener, FolderReceiver receiver, void* data);

}  // namespace platform
