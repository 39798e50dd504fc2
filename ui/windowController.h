// The window's one state, and the folder that waits for the work under way.
// Plain code: the view shows the state through the callbacks, and every piece
// (the file work, the card follower, the dialogs, the close box) goes through here.
#pragma once

#include <functional>
#include <string>

enum class WindowState {
    waitingForCard,  // no folder yet: Write waits for a card or a chosen folder
    ready,           // a folder, its file read: Write may run
    reading,         // the folder's time.txt is read off the event loop
    writing,         // a Write runs off the event loop
    reporting,       // the outcome's dialog is up
    ejecting,        // the card is ejected off the event loop
};

class WindowController {
public:
    struct View {
        std::function<void(WindowState)> show;               // the state has changed
        std::function<void(const std::string& folder)> open;  // read the folder; enter reading
        std::function<void()> close;                          // hide the window, ending the program
    };

    explicit WindowController(View view) : view(std::move(view)) {}

    WindowState state() const { return current; }
    // Reading, writing, reporting or ejecting: Write waits.
    bool busy() const { return current != WindowState::waitingForCard && current != WindowState::ready; }
    bool writeAllowed() const { return current == WindowState::ready; }
    // Whether a close was asked for while busy; the window closes once the work is reported.
    bool closing() const { return closeAsked; }
    const std::string& waitingFolder() const { return waiting; }

    void enter(WindowState state);
    // A folder handed over, chosen or mounted: opened at once when nothing runs
    // or a read runs (whose answer is dropped: a folder may hang), else once the
    // work has been reported (the latest one counts).
    void folderArrives(const std::string& folder);
    // The work under way has ended and been reported: a close asked for meanwhile
    // closes, a folder that waited is opened, or the window enters next.
    void workDone(WindowState next);
    // The close box, Escape or a session's end: closes at once unless a Write or
    // an eject runs, whose outcome is shown first. A read is dropped.
    void closeAskedFor();

private:
    View view;
    WindowState current = WindowState::ready;
    std::string waiting;
    bool closeAsked = false;
};
