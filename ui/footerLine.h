// The footer line under the form: the folder that Write writes into, and what
// is happening there as the window's controller says. The line's every text is
// made here, in one place.
#pragma once

#include "ui/windowController.h"

#include <string>
#include <vector>

class Fl_Box;

class FooterLine {
public:
    // Takes over box's label: drawn as plain text (a path may hold "@"), and
    // shortened in the middle to the box's width when it is drawn.
    explicit FooterLine(Fl_Box* box);

    // A new folder to write into (empty: none); onCard says whether it is a recorder's card.
    void showFolder(const std::string& folder, bool onCard);
    // The window's state, as its controller holds it: what runs ("Writing…")
    // stands before the folder, and waiting for a card with no card gone shows
    // how to give one instead of a folder.
    void showState(WindowState state);
    // The card worked on was removed (true) or is back (false).
    void showGone(bool gone);
    // The names of the cards mounted besides the one worked on (none: nothing shown).
    void showOtherCards(const std::vector<std::string>& names);

    // The line as it is drawn in the box's width.
    std::string shownText() const;

private:
    void refresh();

    Fl_Box* box;
    std::string folder;
    bool onCard = false;
    WindowState state = WindowState::ready;
    bool gone = false;
    std::vector<std::string> otherCards;
};
