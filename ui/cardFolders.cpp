/*
 * Sorts folder and card paths by asking platform::pathWithin what lies in what;
 * chooserStartForCards builds on commonFolder and asksOnlyForWindow on cardHolding, with an empty
 * string standing for no answer.
 */
#include "ui/cardFolders.h"

#include <algorithm>

std::string cardHolding(const std::string& folder, const std::vector<std::string>& cards)
{
    std::string holding;
    for (const std::string& card : cards)
        if (platform::pathWithin(folder, card) && card.size() > holding.size())
            holding = card;  // a card mounted inside another is the nearer one
    return holding;
}

std::vector<std::string> newCards(const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    std::vector<std::string> added;
    for (const std::string& card : now)
        if (std::find(before.begin(), before.end(), card) == before.end())
            added.push_back(card);
    return added;
}

std::string commonFolder(const std::vector<std::string>& folders)
{
    if (folders.empty())
        return std::string();
    std::string common = folders.front();
    for (const std::string& folder : folders) {
        while (!platform::pathWithin(folder, common)) {
            // The search starts before the last character, so that the separator kept by the
            // previous cut is not found again: "/media/alice/" is next cut to "/media/".
            const size_t cut = common.find_last_of("/\\", common.size() > 1 ? common.size() - 2 : 0);
            if (cut == std::string::npos)
                return std::string();
            common.erase(cut + 1);  // keeps the separator: "/" and "E:\" stay whole
        }
    }
    // Cards /media/alice/A and /media/alice/B leave "/media/alice/", which is returned without its
    // last separator; "/" is spared by its size and "E:\" by its colon.
    if (common.size() > 1 && platform::separator(common.back()) && common[common.size() - 2] != ':')
        common.pop_back();
    return common;
}

std::string chooserStartForCards(const std::vector<std::string>& cards)
{
    const std::string common = commonFolder(cards);
    return common.empty() && !cards.empty() ? cards.front() : common;
}

bool asksOnlyForWindow(const std::string& folder, const std::string& home, const std::vector<std::string>& cards)
{
    return !home.empty() && folder == home && cardHolding(folder, cards).empty();
}
