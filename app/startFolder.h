// Where the window starts: the folder given, or, for a desktop start, the card.
#pragma once

#include "app/commandLine.h"

#include <optional>
#include <string>
#include <vector>

struct StartFolder {
    std::string folder;                // where the window works first
    bool followCards = false;          // a card mounted later takes the window there
    std::vector<std::string> choices;  // several cards: the user picks one of them
    std::optional<std::vector<std::string>> cards;  // the cards mounted, when the start looked
};

// A FOLDER on the command line, or a working directory that is no desktop
// start's (looksForCard false), is used as given. Otherwise the window works
// on the one card, offers several, or stays in the working directory with
// none; and it follows the cards.
StartFolder startFolderFor(const CommandLine& command, bool looksForCard, const std::vector<std::string>& cards);

// The same with this system's answers (it reads the mount table only when it looks).
StartFolder startFolder(const CommandLine& command);
