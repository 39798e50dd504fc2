// The window's one state, the folder it works in, and the moves between states.
// Plain code: the view tells it what happened (a read started, a Write ended, the
// card left) and shows the state it is told; every piece (the reads, Writes and
// ejects off the event loop, the card follower, the dialogs, the close box) goes
// through here.
#pragma once

#include <functional>
#include <string>

enum class WindowState {
    waitingForCard,  // no folder, or its card has left: Write waits for a card or a chosen folder
    ready,           // a folder, its file read: Write may run
    reading,         // the folder's time.txt is read off the event loop
    writing,         // a Write runs off the event loop
    reporting,       // the outcome's dialog is up
    ejecting,        // the card is ejected off the event loop
};

// What the view tells the controller; each is a move in the table of windowController.cpp.
enum class WindowEvent {
    started,       // the start's folder is taken
    noCard,        // a start that follows cards found none: the window waits
    readStarted,   // a folder is read
    readDone,
    writeStarted,
    writeEnded,    // its outcome is shown
    ejectStarted,
    ejectEnded,    // its outcome is shown
    reported,      // the outcome's dialog was closed
    cardGone,      // the card worked on left its mount point
    cardBack,
};

class WindowController {
public:
    struct View {
        std::function<void(const std::string& folder)> useFolder;  // the folder worked in changed (empty: none)
        std::function<void(WindowState)> show;                     // the state has changed
        std::function<void(const std::string& folder)> open;       // read the folder: readStarted
        std::function<void()> close;                               // hide the window, ending the program
    };

    explicit WindowController(View view) : view(std::move(view)) {}

    // Where a move leads from state, or nothing when the move is not one the
    // window makes. ready stands for ready or waitingForCard, as the folder allows.
    static bool moves(WindowState state, WindowEvent event, WindowState* to = nullptr);

    WindowState state() const { return current; }
    const std::string& folder() const { return worked; }
    // Reading, writing, reporting or ejecting: Write waits.
    bool busy() const { return current != WindowState::waitingForCard && current != WindowState::ready; }
    bool writeAllowed() const { return current == WindowState::ready; }
    // Whether a close was asked for while busy; the window closes once the work is reported.
    bool closing() const { return closeAsked; }

    // The start's folder, before anything runs; the window is ready.
    void start(const std::string& folder);
    // A start that follows cards and found none: no folder, waiting.
    void waitForCard();
    void readStarted(const std::string& folder);
    void readDone();
    void writeStarted();
    void writeEnded();
    void ejectStarted();
    void ejectEnded();
    // The outcome's dialog was closed; an eject that succeeded leaves no folder.
    // A close asked for meanwhile closes, a folder that waited is opened.
    void reported(bool ejected = false);
    // The card worked on left (true) or is back (false); the work under way settles it when it ends.
    void cardGoneOrBack(bool gone);
    // A folder handed over, chosen or mounted: opened at once when nothing runs
    // or a read runs (whose answer is dropped: a folder may hang), else once the
    // work has been reported (the latest one counts).
    void folderArrives(const std::string& folder);
    // The close box, Escape or a session's end: closes at once unless a Write or
    // an eject runs, whose outcome is shown first. A read is dropped.
    void closeAskedFor();

private:
    bool move(WindowEvent event);
    void useFolder(const std::string& folder);
    void finish();

    View view;
    WindowState current = WindowState::ready;
    std::string worked;
    bool gone = false;
    std::string waiting;  // arrived while busy
    bool closeAsked = false;
};
