// Cards that come and go while the window runs. A card removed from under the
// folder worked in is marked gone, and one put back is there again and brings
// the window up; while the window follows cards (a desktop start, and no
// folder chosen since), a card mounted later takes the window there.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Fl_Window;

class CardFollower {
public:
    struct Listener {
        std::function<void(const std::string& card)> arrived;  // a new card to work on
        std::function<void(bool gone)> goneOrBack;            // the card worked on left, or is back
        std::function<void()> changed;                        // after any change, the calls above made
    };

    // mounted: the cards mounted now.
    CardFollower(std::vector<std::string> mounted, Listener listener);
    ~CardFollower();
    CardFollower(const CardFollower&) = delete;
    CardFollower& operator=(const CardFollower&) = delete;

    // Starts the watch, window shown; follow says whether new cards take the window.
    void start(Fl_Window* window, bool follow);
    // The user has said where to work: new cards no longer move the window.
    void stopFollowing() { follow = false; }
    // After an eject: the next card mounted takes the window again.
    void followAgain() { follow = true; }

    // The window works in folder from now on (empty: none); true when that lies on a card.
    bool workIn(const std::string& folder);
    // The card the folder worked in lies on, or empty.
    const std::string& card() const { return workedCard; }
    // Whether that card has left its mount point (its folder may still be there).
    bool cardGone() const { return gone; }
    // The cards mounted, as last seen.
    const std::vector<std::string>& mounted() const { return cards; }
    // Those besides the one worked on.
    std::vector<std::string> others() const;

private:
    static void cardsChanged(void* self);

    Listener listener;
    bool follow = false;
    bool watching = false;
    bool gone = false;
    std::vector<std::string> cards;  // as last seen
    std::string workedCard;
};
