/*
 * Chooses the window's first folder from the command line, the mounted cards or the working
 * directory.
 */
#include "app/startFolder.h"

#include "platform/removableCards.h"

StartFolder startFolderFor(const CommandLine& command, bool looksForCard, const std::vector<std::string>& cards)
{
    StartFolder start;
    start.folder = command.folder;
    if (command.folderGiven || !looksForCard)
        return start;
    // Set even when the list is empty: followCards() asks only whether there is a list, so a card
    // mounted later is still followed.
    start.cards = cards;
    if (cards.size() == 1)
        start.folder = cards.front();
    return start;
}

StartFolder startFolder(const CommandLine& command)
{
    const bool looks = !command.folderGiven && platform::startLooksForCard(command.folder);
    return startFolderFor(command, looks, looks ? platform::mountedCards() : std::vector<std::string>());
}
