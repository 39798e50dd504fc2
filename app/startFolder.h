// Where the window starts: the folder given, or, for a desktop start, the card.
#pragma once

#include "app/commandLine.h"

#include <optional>
#include <string>
#include <vector>

struct StartFolder {
    std::string folder;                             // where the window works first
    std::optional<std::vector<std::string>> cards;  // the cards mounted, when the start looked

    // A start that looked for a card follows the cards: one mounted later takes the window there.
    bool followCards() const { return cards.has_value(); }
    // Several cards: the user picks one of them.
    std::vector<std::string> choices() const
    {
        return cards && cards->size() > 1 ? *cards : std::vector<std::string>();
    }
};

// A FOLDER on the command line, or a working directory that is no desktop
// start's (looksForCard false), is used as given. Otherwise the window works
// on the one card, offers several, or stays in the working directory with
// none; and it follows the cards.
StartFolder startFolderFor(const CommandLine& command, bool looksForCard, const std::vector<std::string>& cards);

// The same with this system's answers (it reads the mount table only when it looks).
StartFolder startFolder(const CommandLine& command);

// What a second start hands to the running window: the folder it names, or the
// card it took; a start that looked for a card and took none hands over home,
// which asks only for the window to come up (asksOnlyForWindow).
std::string handOverFolder(const StartFolder& start, const std::string& home);
