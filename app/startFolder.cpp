/*
 * Works out where the window starts and what a second start hands over. startFolder gathers the
 * system's answers and passes them to startFolderFor, which decides from its arguments alone;
 * handOverFolder reads the result.
 */
#include "app/startFolder.h"

#include "platform/removableCards.h"
#include "ui/cardFolders.h"

StartFolder startFolderFor(const CommandLine& command, bool looksForCard, const std::vector<std::string>& cards)
{
    StartFolder start;
    start.folder = command.folder;
    if (command.folderGiven || !looksForCard)
        return start;
    // Set even when the list is empty: followCards() tells by its presence that the start looked.
    start.cards = cards;
    if (cards.size() == 1)
        start.folder = cards.front();
    return start;
}

StartFolder startFolder(const CommandLine& command)
{
    const bool looks = !command.folderGiven && platform::startLooksForCard(command.folder);
    CommandLine where = command;
    if (!command.folderGiven && !looks)
        where.folder = platform::folderWithoutCardLook(command.folder);
    return startFolderFor(where, looks, looks ? platform::mountedCards() : std::vector<std::string>());
}

std::string handOverFolder(const StartFolder& start, const std::string& home)
{
    // With no card or with two, none was taken and home is handed over; with exactly one,
    // start.folder is that card.
    const bool tookNoCard = start.followCards() && start.cards->size() != 1;
    return tookNoCard && !home.empty() ? home : start.folder;
}
