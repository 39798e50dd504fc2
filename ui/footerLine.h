// The footer line under the form: the folder that Write writes into, and what
// is happening there. Every state of the line is kept here, in one place.
#pragma once

#include <string>
#include <vector>

class Fl_Box;

class FooterLine {
public:
    // Takes over box's label: drawn as plain text (a path may hold "@"), and
    // shortened in the middle to the box's width when it is drawn.
    explicit FooterLine(Fl_Box* box);

    // A new folder to write into; onCard says whether it is a recorder's card.
    // An empty folder: none yet, the window waits for a card.
    void showFolder(const std::string& folder, bool onCard);
    // What runs there now ("Writing…"), before the folder; nullptr for nothing.
    void showDoing(const char* doing);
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
    std::string doing;
    bool gone = false;
    std::vector<std::string> otherCards;
};
