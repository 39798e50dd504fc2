/*
 * Calls showWindow directly, for a program with the window linked in.
 */
#include "app/window.h"
#include "app/windowPart.h"

int runWindowPart(const StartFolder& start) { return showWindow(start); }
