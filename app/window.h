// The window, from the display's opening to its close: the part of a start that
// needs the toolkit.
#pragma once

#include "app/startFolder.h"

// Shows the window on start's folder until it closes; the process's exit code.
int showWindow(const StartFolder& start);
