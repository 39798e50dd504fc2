// The window's part of a start, linked into the program or loaded only when the
// window is to show (app/windowLinked.cpp, app/windowLoaded.cpp; the build picks one).
#pragma once

#include "app/startFolder.h"

// showWindow(start), wherever it is; the process's exit code, 1 when it cannot be had.
int runWindowPart(const StartFolder& start);
