/*
 * Decides whether a new folder or a close request acts at once or is held until workDone, where a
 * pending close wins over a waiting folder.
 */
#include "ui/windowController.h"

void WindowController::enter(WindowState state)
{
    current = state;
    view.show(state);
}

void WindowController::folderArrives(const std::string& folder)
{
    if (busy() && current != WindowState::reading) {  // a new folder replaces a read, which may hang
        waiting = folder;
        return;
    }
    view.open(folder);
}

void WindowController::workDone(WindowState next)
{
    if (closeAsked) {
        enter(next);
        view.close();
        return;
    }
    if (!waiting.empty()) {
        // Copied and cleared first, so the folder is no longer waiting when open runs.
        const std::string folder = waiting;
        waiting.clear();
        current = next;  // not busy: the open enters reading
        view.open(folder);
        return;
    }
    enter(next);
}

void WindowController::closeAskedFor()
{
    if (current == WindowState::writing || current == WindowState::ejecting || current == WindowState::reporting) {
        closeAsked = true;
        // The state is unchanged, but showing it again lets the view pick up closing().
        view.show(current);
        return;
    }
    view.close();
}
