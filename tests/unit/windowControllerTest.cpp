/*
 * Drives a WindowController with no real window behind it: its view callbacks write into a Seen
 * record, and tell() turns a WindowEvent into the member call that belongs to it. bringInto() uses
 * the same calls to reach a starting state, so the tests can cross states with events. The first
 * two tests hold the controller against its static moves() table; the others play short event
 * sequences and check the resting state, the folder, and whether an open or a close is held back
 * until an outcome is reported.
 */
#include "ui/windowController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using S = WindowState;
using E = WindowEvent;

// The loops below cover just what these two lists name. A state or event added to the enums has to
// be added here too, or it goes untested without any failure.
const S allStates[] = {S::waitingForCard, S::ready, S::reading, S::writing, S::reporting, S::ejecting};
const E allEvents[] = {E::started,      E::noCard,       E::readStarted, E::readDone,
                       E::writeStarted, E::writeEnded,   E::ejectStarted, E::ejectEnded,
                       E::reported,     E::cardGone,     E::cardBack};

// A view that notes what the controller asked of it.
struct Seen {
    std::vector<std::string> opened;
    std::vector<std::string> folders;
    int closes = 0;
    int shows = 0;
};

// The callbacks keep a reference to seen, so a Seen has to be declared before its controller and
// outlive it. They are told apart by position alone: the first (folder shown) and the third
// (folder to open) have the same signature, so swapping them would still compile.
WindowController controllerFor(Seen& seen)
{
    return WindowController({[&seen](const std::string& folder) { seen.folders.push_back(folder); },
                             [&seen](WindowState) { ++seen.shows; },
                             [&seen](const std::string& folder) { seen.opened.push_back(folder); },
                             [&seen] { ++seen.closes; }});
}

// Start and read name the same folder, so a table test does not change folders on the way. The two
// card events share one method, told apart by its flag, and reported() runs with its default
// argument; the eject test passes the outcome itself.
void tell(WindowController& c, WindowEvent event)
{
    switch (event) {
    case E::started: c.start("/media/u/A"); break;
    case E::noCard: c.waitForCard(); break;
    case E::readStarted: c.readStarted("/media/u/A"); break;
    case E::readDone: c.readDone(); break;
    case E::writeStarted: c.writeStarted(); break;
    case E::writeEnded: c.writeEnded(); break;
    case E::ejectStarted: c.ejectStarted(); break;
    case E::ejectEnded: c.ejectEnded(); break;
    case E::reported: c.reported(); break;
    case E::cardGone: c.cardGoneOrBack(true); break;
    case E::cardBack: c.cardGoneOrBack(false); break;
    }
}

// A controller working in /media/u/A, brought into state by the events the window sends.
void bringInto(WindowController& c, WindowState state)
{
    c.start("/media/u/A");
    switch (state) {
    case S::waitingForCard: c.cardGoneOrBack(true); break;
    case S::ready: break;
    case S::reading: c.readStarted("/media/u/A"); break;
    case S::writing: c.writeStarted(); break;
    // Reporting is reached through a Write that has ended, so it takes two calls.
    case S::reporting: c.writeStarted(); c.writeEnded(); break;
    case S::ejecting: c.ejectStarted(); break;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, which runs on with the
    // controller as it is.
    ASSERT_EQ(c.state(), state);
}

// Waiting for a card counts as rest too: no read, Write or eject is under way then.
bool rests(WindowState state) { return state == S::ready || state == S::waitingForCard; }

}  // namespace

TEST(WindowController, EveryEventFromEveryStateFollowsTheTableOrChangesNothing)
{
    // 6 states by 11 events make 66 pairs, each with a new controller, so nothing carries over
    // from one pair to the next.
    for (S from : allStates)
        for (E event : allEvents) {
            SCOPED_TRACE("from " + std::to_string(int(from)) + ", event " + std::to_string(int(event)));
            Seen seen;
            WindowController c = controllerFor(seen);
            bringInto(c, from);
            // Counted after bringInto(), whose own events may already have shown states.
            const int shownBefore = seen.shows;
            tell(c, event);
            S to;
            if (!WindowController::moves(from, event, &to)) {
                EXPECT_EQ(c.state(), from);
                EXPECT_EQ(seen.shows, shownBefore) << "a state shown for a move the window does not make";
            } else if (to == S::ready) {
                // Here ready in the table means coming to rest: the controller may settle in
                // waitingForCard instead, so both are accepted.
                EXPECT_TRUE(rests(c.state()));
                EXPECT_GT(seen.shows, shownBefore);
            } else {
                EXPECT_EQ(c.state(), to);
                EXPECT_GT(seen.shows, shownBefore);
            }
        }
}

TEST(WindowController, WriteStartsOnlyWhenReadyAndEveryWorkEndsAtRest)
{
    for (S from : allStates) {
        EXPECT_EQ(WindowController::moves(from, E::writeStarted), from == S::ready);
        // From each state, the moves lead back to a state where nothing runs.
        std::vector<S> reached{from};
        // The list grows while it is walked, so it is indexed: push_back may invalidate iterators.
        // From writing, writeEnded adds reporting, and reported leads on from there to rest. A
        // state that rests already skips the loop, and the find keeps a state from being added
        // twice, so the search ends.
        for (size_t i = 0; i < reached.size() && !rests(reached.back()); ++i)
            for (E event : allEvents) {
                S to;
                if (WindowController::moves(reached[i], event, &to) &&
                    std::find(reached.begin(), reached.end(), to) == reached.end())
                    reached.push_back(to);
            }
        EXPECT_TRUE(std::any_of(reached.begin(), reached.end(), rests)) << int(from) << " never ends";
    }
    // Nothing but its own end leaves a Write or an eject: their outcome is always shown.
    for (E event : allEvents) {
        // That makes cardGone during a Write no move either. The controller still remembers it, as
        // the case "gone while a Write ran" below shows.
        EXPECT_EQ(WindowController::moves(S::writing, event), event == E::writeEnded) << int(event);
        EXPECT_EQ(WindowController::moves(S::ejecting, event), event == E::ejectEnded) << int(event);
    }
}

TEST(WindowController, WriteWaitsWithoutAFolderOrWithItsCardGone)
{
    const struct {
        const char* name;
        std::vector<E> events;
        S rest;
        // Empty after noCard alone. A card that is gone keeps its folder, and cardBack then leads
        // back to ready.
        const char* folder;
    } cases[] = {
        {"a start that found no card", {E::noCard}, S::waitingForCard, ""},
        {"the card gone", {E::cardGone}, S::waitingForCard, "/media/u/A"},
        {"the card gone and back", {E::cardGone, E::cardBack}, S::ready, "/media/u/A"},
        {"gone while a Write ran", {E::writeStarted, E::cardGone, E::writeEnded, E::reported}, S::waitingForCard,
         "/media/u/A"},
        {"gone while a read ran", {E::readStarted, E::cardGone, E::readDone}, S::waitingForCard, "/media/u/A"},
        {"gone, then another folder read", {E::cardGone, E::readStarted, E::readDone}, S::ready, "/media/u/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        WindowController controller = controllerFor(seen);
        // Every case starts with a folder, so the empty one expected after noCard shows that
        // waitForCard() clears it.
        controller.start("/media/u/A");
        for (E event : c.events)
            tell(controller, event);
        EXPECT_EQ(controller.state(), c.rest);
        EXPECT_EQ(controller.folder(), c.folder);
        EXPECT_EQ(controller.writeAllowed(), c.rest == S::ready);
    }
}

TEST(WindowController, AnEjectThatSucceededLeavesNoFolderAndOneThatFailedKeepsIt)
{
    for (bool ejected : {true, false}) {
        Seen seen;
        WindowController c = controllerFor(seen);
        c.start("/media/u/A");
        c.ejectStarted();
        c.ejectEnded();
        // The flag decides: true drops the folder and waits for a card, false returns to ready
        // with the folder kept.
        c.reported(ejected);
        EXPECT_EQ(c.state(), ejected ? S::waitingForCard : S::ready);
        EXPECT_EQ(c.folder(), ejected ? "" : "/media/u/A");
        // After a failed eject the folder told at the start may still be the last one, since it
        // did not change; after a successful one the empty folder must have been told.
        EXPECT_EQ(seen.folders.back(), c.folder());  // the view was told
    }
}

TEST(WindowController, AFolderIsOpenedAtOnceUnlessAWriteOrEjectIsUnderWay)
{
    // A read is replaced rather than waited for: the folder read may hang.
    for (S idle : {S::ready, S::waitingForCard, S::reading}) {
        Seen seen;
        WindowController c = controllerFor(seen);
        bringInto(c, idle);
        c.folderArrives("/media/u/B");
        EXPECT_EQ(seen.opened, std::vector<std::string>{"/media/u/B"});
    }
    for (S busy : {S::writing, S::reporting, S::ejecting}) {
        Seen seen;
        WindowController c = controllerFor(seen);
        bringInto(c, busy);
        EXPECT_FALSE(c.writeAllowed());
        c.folderArrives("/media/u/B");
        c.folderArrives("/media/u/C");  // the latest counts
        EXPECT_TRUE(seen.opened.empty()) << "opened while busy";
        // Writing and ejecting need their end event before the report; reporting is already past
        // it.
        if (busy == S::writing)
            c.writeEnded();
        if (busy == S::ejecting)
            c.ejectEnded();
        c.reported();  // now it is opened, and only once
        EXPECT_EQ(seen.opened, std::vector<std::string>{"/media/u/C"});
        EXPECT_FALSE(c.busy());  // the view's open starts the read itself
        // The open callback here only records, so the test plays the view's read itself. The count
        // staying at 1 shows that the waiting folder was forgotten once it was opened.
        c.readStarted("/media/u/C");
        c.readDone();
        EXPECT_EQ(seen.opened.size(), 1u);
        EXPECT_EQ(c.folder(), "/media/u/C");
    }
}

TEST(WindowController, CloseWaitsForAWriteOrEjectToBeReportedButNotForARead)
{
    for (S state : allStates) {
        // A read does not hold up the close, just as it does not hold up a new folder.
        const bool waits = state == S::writing || state == S::reporting || state == S::ejecting;
        Seen seen;
        WindowController controller = controllerFor(seen);
        bringInto(controller, state);
        controller.closeAskedFor();
        EXPECT_EQ(seen.closes, waits ? 0 : 1) << int(state);
        EXPECT_EQ(controller.closing(), waits);
        if (!waits)
            continue;
        // A folder that comes after the close was asked for must not be opened, even though the
        // same report would otherwise open it.
        controller.folderArrives("/media/u/B");
        if (state == S::writing)
            controller.writeEnded();
        if (state == S::ejecting)
            controller.ejectEnded();
        EXPECT_EQ(seen.closes, 0);  // the outcome is shown first
        controller.reported();
        EXPECT_EQ(seen.closes, 1);  // closed once reported, and the folder that waited is not opened
        EXPECT_TRUE(seen.opened.empty());
    }
}
