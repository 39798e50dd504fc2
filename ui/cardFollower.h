// Cards that come and go while the window runs. A card removed from under the
// folder worked in is marked gone in the footer; while the window follows
// cards (a desktop start, and no folder chosen since), a card mounted later
// takes the window there.
#pragma once

#include <string>
#include <vector>

class ConfigApp;

class CardFollower {
public:
    // mounted: the cards mounted now.
    CardFollower(ConfigApp& app, std::vector<std::string> mounted);
    ~CardFollower();
    CardFollower(const CardFollower&) = delete;
    CardFollower& operator=(const CardFollower&) = delete;

    // Starts the watch, the window shown; follow says whether new cards take the window.
    void start(bool follow);
    // The user has said where to work: new cards no longer move the window.
    void stopFollowing() { follow = false; }
    // Lets the user pick one of several cards; the pick is worked on.
    void offer(const std::vector<std::string>& cards);

    // The window works in folder from now on; true when that lies on a card.
    bool workIn(const std::string& folder);

private:
    static void cardsChanged(void* self);

    ConfigApp& app;
    bool follow = false;
    bool watching = false;
    std::vector<std::string> cards;  // as last seen
    std::string workedCard;          // the card the folder worked in lies on, or empty
};
