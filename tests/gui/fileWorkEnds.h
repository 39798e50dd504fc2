// Waiting for the window's file work in a test that drives the window itself.
#pragma once

#include "ui/configApp.h"

#include <FL/Fl.H>

// Runs the event loop until the file work (a Write with its report, or a read)
// has ended, for 10 s at most; false if it still runs then.
inline bool fileWorkEnds(const ConfigApp* app)
{
    for (int i = 0; i < 200 && app->fileWorkRuns(); ++i)
        Fl::wait(0.05);
    return !app->fileWorkRuns();
}
