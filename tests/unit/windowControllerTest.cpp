/*
 * Drives the window controller through its states without a real window, with three callbacks that
 * record what it asks for. A folder or a close request acts at once while the controller is idle
 * or reading, but during a write, its report or an eject it is held until workDone. One held
 * request is then carried out, a close taking precedence over a folder; with none held, the state
 * passed to workDone is entered.
 */
#include "ui/windowController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view that notes what the controller asked of it.
struct Seen {
    std::vector<std::string> opened;
    int closes = 0;
    int shows = 0;
};

// The callbacks keep a reference to seen, so it must outlive the controller; the tests declare it
// first, which destroys it last.
WindowController controllerFor(Seen& seen)
{
    return WindowController({[&seen](WindowState) { ++seen.shows; },
                             [&seen](const std::string& folder) { seen.opened.push_back(folder); },
                             [&seen] { ++seen.closes; }});
}

}  // namespace

TEST(WindowController, AFolderIsOpenedAtOnceUnlessAWriteOrEjectIsUnderWay)
{
    // A read is replaced rather than waited for: the folder read may hang.
    for (WindowState idle : {WindowState::ready, WindowState::waitingForCard, WindowState::reading}) {
        Seen seen;
        WindowController c = controllerFor(seen);
        c.enter(idle);
        // Reading and waiting for a card accept a new folder at once, yet still refuse a write.
        EXPECT_EQ(c.writeAllowed(), idle == WindowState::ready);
        c.folderArrives("/media/u/A");
        EXPECT_EQ(seen.opened, std::vector<std::string>{"/media/u/A"});
    }
    for (WindowState busy : {WindowState::writing, WindowState::reporting, WindowState::ejecting}) {
        Seen seen;
        WindowController c = controllerFor(seen);
        c.enter(busy);
        EXPECT_FALSE(c.writeAllowed());
        c.folderArrives("/media/u/A");
        c.folderArrives("/media/u/B");  // the latest counts
        EXPECT_TRUE(seen.opened.empty()) << "opened while busy";
        EXPECT_EQ(c.waitingFolder(), "/media/u/B");
        c.workDone(WindowState::ready);  // reported: now it is opened, and no longer waits
        EXPECT_EQ(seen.opened, std::vector<std::string>{"/media/u/B"});
        EXPECT_EQ(c.waitingFolder(), "");
        EXPECT_FALSE(c.busy());  // the view's open enters reading itself
    }
}

TEST(WindowController, CloseWaitsForAWriteOrEjectToBeReportedButNotForARead)
{
    const struct { WindowState state; bool waits; } cases[] = {
        {WindowState::ready, false},  {WindowState::waitingForCard, false}, {WindowState::reading, false},
        {WindowState::writing, true}, {WindowState::reporting, true},       {WindowState::ejecting, true},
    };
    for (const auto& c : cases) {
        Seen seen;
        WindowController controller = controllerFor(seen);
        controller.enter(c.state);
        controller.closeAskedFor();
        EXPECT_EQ(seen.closes, c.waits ? 0 : 1) << int(c.state);
        EXPECT_EQ(controller.closing(), c.waits);
        if (!c.waits)
            continue;
        // The close is already pending here, so this folder must lose to it.
        controller.folderArrives("/media/u/A");
        controller.workDone(WindowState::ready);
        EXPECT_EQ(seen.closes, 1);  // closed once reported, and the folder that waited is not opened
        EXPECT_TRUE(seen.opened.empty());
    }
}

TEST(WindowController, WorkDoneWithoutAWaitingFolderEntersTheNextState)
{
    Seen seen;
    WindowController c = controllerFor(seen);
    c.enter(WindowState::ejecting);
    // Nothing is held back, so the state given here is entered and neither open nor close is
    // called.
    c.workDone(WindowState::waitingForCard);
    EXPECT_EQ(c.state(), WindowState::waitingForCard);
    EXPECT_TRUE(seen.opened.empty());
    EXPECT_EQ(seen.closes, 0);
}
