// The reasons an eject fails, as the user reads them, the same on every system.
#pragma once

#include <string>
#include <vector>

namespace platform {
namespace ejectText {

inline const char noService[] = "The card cannot be ejected: the system's disk service does not answer.";
inline const char notPermitted[] = "The system does not permit you to eject this card.";
inline const char notACard[] = "This folder is not on a card that can be ejected.";
inline const char failedPrefix[] = "The card could not be ejected: ";
inline const char readerStaysOn[] = "The card is unmounted and can be removed, but its reader stays on: ";

// Busy, naming the programs that hold it where the system says which.
inline std::string busy(const std::vector<std::string>& programs)
{
    if (programs.empty())
        return "The card is busy: a program still uses a file on it. Close it, then eject again.";
    std::string list;
    for (size_t i = 0; i < programs.size(); ++i)
        list += (i == 0 ? "" : i + 1 == programs.size() ? " and " : ", ") + programs[i];
    if (programs.size() == 1)
        return "The card is busy: " + list + " still uses a file on it. Close " + list + ", then eject again.";
    return "The card is busy: " + list + " still use files on it. Close them, then eject again.";
}

// The system's own words as the end of a sentence after failedPrefix.
inline std::string sentenceEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        return "the system gave no reason.";
    if (text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

}  // namespace ejectText
}  // namespace platform
