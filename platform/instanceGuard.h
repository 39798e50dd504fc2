// One running instance per user: the guard, and the hand-over of a second
// start's folder to the instance that runs.
#pragma once

#include <string>

class Fl_Window;

namespace platform {

// What a start that runs as the first instance could not set up, for it to say
// in one line: no guard at all (this start runs as an instance of its own), or no
// listening for later starts (they find the guard held but get no answer).
struct GuardTrouble {
    enum Kind { none, noGuard, noListener } kind = none;
    std::string where;
    std::string reason;
};

// True when no other instance holds the guard named name; this start then
// also listens for hand-overs (taken only once receiveHandOvers is called).
// Any failure to set the guard up counts as the first instance, and trouble,
// when given, says what failed (kind none when nothing did). The guard lasts
// until releaseInstanceGuard or the end of the process, however it ends.
bool acquireInstanceGuard(const char* name, GuardTrouble* trouble = nullptr);

// Where the guard that a second start found held lives, for its messages.
std::string instanceGuardPlace();

void releaseInstanceGuard();

enum class HandOver {
    taken,        // the running instance works in the folder now, and came up
    refused,      // it answered, but did not take the folder
    noAnswer,     // no instance answered in time
    becameFirst,  // the guard came free meanwhile and this start holds it now
};

// A second start: gives the absolute folder to the running instance and waits
// up to waitMilliseconds for its answer, also while that instance is still
// starting. taken means the running instance learnt that this start knows the
// answer, and only then takes the folder; a start that gives up leaves that
// instance where it is. Touches no toolkit state and needs no screen. On
// becameFirst, troubleIfFirst (when given) says what acquireInstanceGuard would.
HandOver handOverToRunningInstance(const char* name, const std::string& folder, int waitMilliseconds = 5000,
                                   GuardTrouble* troubleIfFirst = nullptr);

// Called in the event loop with an absolute path of an existing folder, after
// the later start has been told that the folder is taken; true once the window
// has taken it (the answer has gone already, so the result is for the caller's
// own use).
using FolderReceiver = bool (*)(const std::string& folder, void* data);

// From now on the hand-overs of later starts reach receiver, for window; a
// null receiver stops that. Does nothing without the guard.
void receiveHandOvers(Fl_Window* window, FolderReceiver receiver, void* data);

}  // namespace platform
