#include "ui/cardFollower.h"

#include "platform/cardWatch.h"
#include "platform/removableCards.h"
#include "ui/cardFolders.h"
#include "ui/configApp.h"
#include "ui/folderChooser.h"

#include <FL/Fl_Double_Window.H>

#include <algorithm>
#include <utility>

CardFollower::CardFollower(ConfigApp& app, std::vector<std::string> mounted) : app(app), cards(std::move(mounted)) {}

CardFollower::~CardFollower()
{
    if (watching)
        platform::watchCards(nullptr, nullptr, nullptr);
}

void CardFollower::start(bool followCards)
{
    follow = followCards;
    platform::watchCards(app.window, cardsChanged, this);
    watching = true;
}

void CardFollower::offer(const std::vector<std::string>& choices)
{
    const std::string card = chooseFolder(chooserStartForCards(choices), "Choose the card to write to");
    if (!card.empty())
        app.openFolder(card);
}

bool CardFollower::workIn(const std::string& folder)
{
    workedCard = cardHolding(folder, cards);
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
    if (self->follow && !cardThere && !added.empty()) {
        ConfigApp::takeFolder(added.front(), &self->app);  // as a hand-over: opened, and the window comes up
        return;
    }
    if (!self->workedCard.empty())
        self->app.footer->showGone(!cardThere);
}
