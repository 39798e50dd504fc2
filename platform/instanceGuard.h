// One running instance per user: the guard, and the hand-over of a second
// start to the window of the instance that runs.
#pragma once

namespace platform {

// True when no other instance holds the guard named name. Any failure to set
// the guard up counts as the first instance. The guard lasts until
// releaseInstanceGuard or the end of the process, however it ends.
bool acquireInstanceGuard(const char* name);

void releaseInstanceGuard();

// Brings the running instance's window of the given window class to the top
// of the stacking order, without activating, mapping or moving it. Touches
// no toolkit state; does nothing when no such window is shown.
void raiseRunningInstance(const char* windowClass);

}  // namespace platform
