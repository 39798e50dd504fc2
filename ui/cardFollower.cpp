/*
 * Compares each new list of mounted cards with the last one seen and tells the listener what that
 * means for the card worked on. workIn picks that card from the last list. cardsChanged replaces
 * the list before it calls the listener, so that a workIn made from there finds a card just
 * mounted.
 */
#include "ui/cardFollower.h"

#include "platform/cardWatch.h"
#include "platform/removableCards.h"
#include "ui/cardFolders.h"

#include <algorithm>
#include <utility>

CardFollower::CardFollower(std::vector<std::string> mounted, Listener listener)
    : listener(std::move(listener)), cards(std::move(mounted))
{
}

CardFollower::~CardFollower()
{
    // The watch was given a pointer to this object, which must not be used once the object is
    // gone.
    if (watching)
        platform::watchCards(nullptr, nullptr, nullptr);
}

void CardFollower::start(Fl_Window* window, bool followCards)
{
    follow = followCards;
    platform::watchCards(window, cardsChanged, this);
    watching = true;
}

bool CardFollower::workIn(const std::string& folder)
{
    workedCard = folder.empty() ? std::string() : cardHolding(folder, cards);
    gone = false;
    return !workedCard.empty();
}

void CardFollower::cardsChanged(void* data)
{
    CardFollower* self = static_cast<CardFollower*>(data);
    const std::vector<std::string> now = platform::mountedCards();
    const std::vector<std::string> added = newCards(self->cards, now);
    self->cards = now;
    const bool cardThere =
        !self->workedCard.empty() && std::find(now.begin(), now.end(), self->workedCard) != now.end();
    // A new card wins only while the one worked on is absent. Otherwise gone equal to cardThere
    // marks a change: both false when it has just left, both true when it is back.
    if (self->follow && !cardThere && !added.empty()) {
        self->listener.arrived(added.front());
    } else if (!self->workedCard.empty() && self->gone == cardThere) {
        self->gone = !cardThere;
        self->listener.goneOrBack(self->gone);
    }
    if (self->listener.changed)
        self->listener.changed();
}

std::vector<std::string> CardFollower::others() const
{
    std::vector<std::string> besides;
    for (const std::string& card : cards)
        if (card != workedCard)
            besides.push_back(card);
    return besides;
}
