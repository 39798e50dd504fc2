// The name of the new file that a replace writes beside the old one before it
// takes the old one's place: "." and the file's name and "." and six letters or
// digits (".time.txt.aB3xYz"): four drawn at random and two that check them.
// Hidden on Linux; the check keeps a name a user gives (".time.txt.backup") from
// being taken for a leftover, but for about one name in 3844. The same rule on
// every system, so a card written on one is tidied on another.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

const std::size_t temporaryLetters = 6;

namespace temporaryDetail {

const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const unsigned base = sizeof letters - 1;  // 62
const std::size_t drawn = 4;

// The letter's place in letters, or base for any other character.
inline unsigned valueOf(unsigned long c)
{
    for (unsigned i = 0; i < base; ++i)
        if ((unsigned char)letters[i] == c)
            return i;
    return base;
}

// The check of four drawn values, as the two letters' values (high, low).
inline unsigned checkOf(const unsigned (&values)[drawn])
{
    unsigned long h = 2166136261u;
    for (unsigned v : values)
        h = ((h ^ (v + 1)) * 16777619u) & 0xffffffffu;
    return unsigned(h % (base * base));
}

}  // namespace temporaryDetail

// The six letters of a temporary name, from random bits.
inline std::string temporarySuffix(unsigned long long random)
{
    using namespace temporaryDetail;
    unsigned values[drawn];
    std::string suffix;
    for (unsigned& v : values) {
        v = unsigned(random % base);
        random /= base;
        suffix += letters[v];
    }
    const unsigned check = checkOf(values);
    suffix += letters[check / base];
    suffix += letters[check % base];
    return suffix;
}

// True when entry is a temporary name of base, as above. Either string type.
template <class Text>
bool isTemporaryName(const Text& entry, const Text& base)
{
    using namespace temporaryDetail;
    if (entry.size() != base.size() + 2 + temporaryLetters || entry[0] != '.' ||
        entry.compare(1, base.size(), base) != 0 || entry[base.size() + 1] != '.')
        return false;
    const std::size_t at = base.size() + 2;
    unsigned values[temporaryLetters];
    for (std::size_t i = 0; i < temporaryLetters; ++i)
        if ((values[i] = valueOf((unsigned long)entry[at + i])) == temporaryDetail::base)
            return false;
    unsigned drawnValues[drawn];
    for (std::size_t i = 0; i < drawn; ++i)
        drawnValues[i] = values[i];
    return checkOf(drawnValues) == values[drawn] * temporaryDetail::base + values[drawn + 1];
}

}  // namespace platform
