// The cards mounted, offered in a short list in the window's dark look, one
// row a card: its name, its size and its file system.
#pragma once

#include "platform/removableCards.h"

#include <string>
#include <vector>

// A card's row: "Q7\t29.7 GB\tvfat" (the columns split at tabs); a size the
// system does not give is left out. Plain code.
std::string cardRow(const platform::CardDetails& card);

// Shows the list titled title and waits for the user: the folder of the card
// picked with OK (which needs a row picked; Return or a double click on a row
// take it too), or empty for Cancel, Escape and the close box.
std::string chooseCard(const std::vector<platform::CardDetails>& cards, const char* title);
