// The name of the new file that a replace writes beside the old one before it
// takes the old one's place: "." and the file's name and "." and six letters or
// digits (".time.txt.aB3xYz"). Hidden on Linux, and no name a user gives. The
// same rule on every system, so a card written on one is tidied on another.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

const std::size_t temporaryLetters = 6;

// The letters a temporary name draws from, 62 of them.
inline char temporaryLetter(unsigned random)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return letters[random % (sizeof letters - 1)];
}

// True when entry is a temporary name of base, as above. Either string type.
template <class Text>
bool isTemporaryName(const Text& entry, const Text& base)
{
    if (entry.size() != base.size() + 2 + temporaryLetters || entry[0] != '.' ||
        entry.compare(1, base.size(), base) != 0 || entry[base.size() + 1] != '.')
        return false;
    for (std::size_t i = base.size() + 2; i < entry.size(); ++i) {
        const auto c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

}  // namespace platform
