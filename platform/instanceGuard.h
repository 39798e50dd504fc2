// One running instance per user: the guard, and the hand-over of a second
// start's folder to the instance that runs.
#pragma once

#include <string>

class Fl_Window;

namespace platform {

// True when no other instance holds the guard named name; this start then
// also listens for hand-overs (taken only once receiveHandOvers is called).
// Any failure to set the guard up counts as the first instance. The guard
// lasts until releaseInstanceGuard or the end of the process, however it ends.
bool acquireInstanceGuard(const char* name);

void releaseInstanceGuard();

enum class HandOver {
    taken,        // the running instance works in the folder now, and came up
    refused,      // it answered, but did not take the folder
    noAnswer,     // no instance answered in time
    becameFirst,  // the guard came free meanwhile and this start holds it now
};

// A second start: gives the absolute folder to the running instance and waits
// up to waitMilliseconds for its answer, also while that instance is still
// starting. Touches no toolkit state and needs no screen.
HandOver handOverToRunningInstance(const char* name, const std::string& folder, int waitMilliseconds = 5000);

// Called in the event loop with an absolute path of an existing folder; true
// once the window has taken it.
using FolderReceiver = bool (*)(const std::string& folder, void* data);

// From now on the hand-overs of later starts reach receiver, for window; a
// null receiver stops that. Does nothing without the guard.
void receiveHandOvers(Fl_Window* window, FolderReceiver receiver, void* data);

}  // namespace platform
