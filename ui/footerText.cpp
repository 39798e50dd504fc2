/*
 * Fits a folder's path to a line in two independent steps: the home folder at its front becomes
 * "~", and characters are then dropped from the middle until the caller's measure says the text
 * fits.
 */
#include "ui/footerText.h"

#include "ui/cardFolders.h"

#include <vector>

namespace {

const char ellipsis[] = "\xE2\x80\xA6";

// Where each UTF-8 character of text starts, and text's end.
std::vector<size_t> characterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    // This extra entry lets a cut at the very end be looked up like any other.
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string homeShortened(const std::string& folder, const std::string& home)
{
    std::string base = home;
    // With "/home/u/" left as it is, "/home/u/cards" would become "~cards" instead of "~/cards".
    while (base.size() > 1 && platform::separator(base.back()))
        base.pop_back();
    if (base.size() == 1 && platform::separator(base[0]))
        return folder;  // a home of "/" shortens nothing
    return platform::pathWithin(folder, base) ? "~" + folder.substr(base.size()) : folder;
}

std::string middleShortened(const std::string& text, double room, const TextWidth& width)
{
    if (text.empty() || width(text) <= room)
        return text;
    const std::vector<size_t> starts = characterStarts(text);
    const size_t characters = starts.size() - 1;
    // Longest candidate first, so the first fit keeps the most; of 10 characters, 9 kept split
    // into 4 and 5.
    for (size_t kept = characters - 1; kept > 0; --kept) {
        const size_t head = kept / 2;
        const size_t tail = kept - head;
        const std::string shortened =
            text.substr(0, starts[head]) + ellipsis + text.substr(starts[characters - tail]);
        if (width(shortened) <= room)
            return shortened;
    }
    // Returned even when it is wider than room.
    return ellipsis;
}
