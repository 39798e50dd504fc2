// The reasons an eject fails, as the user reads them, the same on every system,
// in the chosen language.
#pragma once

#include "platform/texts.h"

#include <string>
#include <vector>

namespace platform {
namespace ejectText {

// Said after a Write that succeeded: the file is on the card already.
inline std::string noService()
{
    return translated(
        "The card cannot be ejected: the system's disk service does not answer. Use Eject in your file manager; "
        "time.txt is already safely on the card.");
}
inline std::string notPermitted() { return translated("The system does not permit you to eject this card."); }
inline std::string notACard() { return translated("This folder is not on a card that can be ejected."); }

// why, a sentence (sentenceEnd), after the statement that the eject failed.
inline std::string failed(const std::string& why)
{
    // TRANSLATORS: %s is a sentence of its own, often the system's words.
    return filled(translated("The card could not be ejected: %s"), {why});
}

// Busy, naming the programs that hold it where the system says which.
inline std::string busy(const std::vector<std::string>& programs)
{
    if (programs.empty())
        return translated("The card is busy: a program still uses a file on it. Close it, then eject again.");
    std::string list;
    for (size_t i = 0; i < programs.size(); ++i) {
        // TRANSLATORS: between the names of programs in a list, and before the last of them.
        list += (i == 0 ? "" : i + 1 == programs.size() ? translated(" and ") : translated(", ")) + programs[i];
    }
    if (programs.size() == 1) {
        // TRANSLATORS: %s is the name of a program, both times.
        return filled(translated("The card is busy: %s still uses a file on it. Close %s, then eject again."),
                      {list, list});
    }
    // TRANSLATORS: %s is a list of names of programs, such as "gedit and vlc".
    return filled(translated("The card is busy: %s still use files on it. Close them, then eject again."), {list});
}

// The system's own words as the end of a sentence after failed().
inline std::string sentenceEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        return translated("the system gave no reason.");
    if (text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

}  // namespace ejectText
}  // namespace platform
