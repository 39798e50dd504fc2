// Folders and the cards they lie on. Plain code.
#pragma once

#include "platform/pathWithin.h"

#include <string>
#include <vector>

// The card among cards that folder lies on (the card itself or a folder in
// it), or empty. Paths are compared by whole names, '/' or '\' between them.
std::string cardHolding(const std::string& folder, const std::vector<std::string>& cards);

// The cards in now that were not in before, in now's order.
std::vector<std::string> newCards(const std::vector<std::string>& before, const std::vector<std::string>& now);

// The deepest folder that holds all of folders (e.g. /media/alice for two cards there).
std::string commonFolder(const std::vector<std::string>& folders);

// Where a folder chooser opens to show all of cards at once: the folder that
// holds them, or, where they share none (drives on Windows), the first card,
// which the chooser shows selected among the drives of "This PC".
std::string chooserStartForCards(const std::vector<std::string>& cards);

// Whether a folder handed over asks only for the window: home, on none of the cards.
bool asksOnlyForWindow(const std::string& folder, const std::string& home, const std::vector<std::string>& cards);
