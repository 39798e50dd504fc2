#include "ui/windowController.h"

namespace {

using S = WindowState;
using E = WindowEvent;

struct Move {
    WindowState from;
    WindowEvent event;
    WindowState to;  // ready: or waitingForCard, without a folder or with its card gone
};

// Every move the window makes; any other event leaves the state as it is.
const Move table[] = {
    {S::ready, E::started, S::ready},
    {S::ready, E::noCard, S::waitingForCard},
    {S::waitingForCard, E::readStarted, S::reading},
    {S::ready, E::readStarted, S::reading},
    {S::reading, E::readStarted, S::reading},  // a new folder replaces a read, which may hang
    {S::reading, E::readDone, S::ready},
    {S::ready, E::writeStarted, S::writing},
    {S::writing, E::writeEnded, S::reporting},
    {S::ready, E::ejectStarted, S::ejecting},      // the window's Eject key
    {S::reporting, E::ejectStarted, S::ejecting},  // Eject chosen in a Write's report
    {S::ejecting, E::ejectEnded, S::reporting},
    {S::reporting, E::reported, S::ready},
    {S::ready, E::cardGone, S::waitingForCard},
    {S::waitingForCard, E::cardGone, S::waitingForCard},
    {S::waitingForCard, E::cardBack, S::ready},
    {S::ready, E::cardBack, S::ready},
};

}  // namespace

bool WindowController::moves(WindowState state, WindowEvent event, WindowState* to)
{
    for (const Move& m : table)
        if (m.from == state && m.event == event) {
            if (to)
                *to = m.to;
            return true;
        }
    return false;
}

bool WindowController::move(WindowEvent event)
{
    WindowState to;
    if (!moves(current, event, &to))
        return false;
    if (to == S::ready && (worked.empty() || gone))
        to = S::waitingForCard;
    current = to;
    view.show(current);
    return true;
}

void WindowController::useFolder(const std::string& folder)
{
    worked = folder;
    gone = false;
    view.useFolder(worked);
}

void WindowController::start(const std::string& folder)
{
    if (current != S::ready)
        return;
    worked = folder;
    gone = false;
    view.useFolder(worked);
    move(E::started);
}

void WindowController::waitForCard()
{
    if (!moves(current, E::noCard))
        return;
    useFolder(std::string());
    move(E::noCard);
}

void WindowController::readStarted(const std::string& folder)
{
    if (!moves(current, E::readStarted))
        return;
    useFolder(folder);
    move(E::readStarted);
}

void WindowController::readDone()
{
    if (current == S::reading)
        finish();
}

void WindowController::writeStarted() { move(E::writeStarted); }
void WindowController::writeEnded() { move(E::writeEnded); }
void WindowController::ejectStarted() { move(E::ejectStarted); }
void WindowController::ejectEnded() { move(E::ejectEnded); }

void WindowController::reported(bool ejected)
{
    if (current != S::reporting)
        return;
    if (ejected)
        useFolder(std::string());
    finish();
}

// The work under way has ended (and been reported): a close asked for meanwhile
// closes, a folder that waited is opened, or the window rests.
void WindowController::finish()
{
    const WindowEvent event = current == S::reading ? E::readDone : E::reported;
    if (closeAsked) {
        move(event);
        view.close();
        return;
    }
    if (!waiting.empty()) {
        const std::string folder = waiting;
        waiting.clear();
        current = S::ready;  // not busy: the open enters reading, without showing the rest between
        view.open(folder);
        return;
    }
    move(event);
}

void WindowController::cardGoneOrBack(bool cardGone)
{
    gone = cardGone;
    move(cardGone ? E::cardGone : E::cardBack);  // while busy, the work's end settles it
}

void WindowController::folderArrives(const std::string& folder)
{
    if (busy() && current != S::reading) {
        waiting = folder;
        return;
    }
    view.open(folder);
}

void WindowController::closeAskedFor()
{
    if (current == S::writing || current == S::ejecting || current == S::reporting) {
        closeAsked = true;
        view.show(current);
        return;
    }
    view.close();
}
