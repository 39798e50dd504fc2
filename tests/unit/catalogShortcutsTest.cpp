// In every catalog, the keys that the tooltips name are the letters that the
// button labels mark with "&": a translator who moves one must move the other.
// The letters are Latin ones ("(&S)" after a label in another script): FLTK 1.3
// compares a mark outside ASCII with the typed character as it is, case and all,
// and a Cyrillic capital never matches what Alt and its key type.
#include "platform/win32/catalogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The UTF-8 character after the label's single "&", ASCII letters in upper case.
std::string markedKey(const std::string& label)
{
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        std::size_t end = i + 2;
        while (end < label.size() && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80)
            ++end;
        std::string key = label.substr(i + 1, end - i - 1);
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
            key[0] = static_cast<char>(key[0] - 'a' + 'A');
        return key;
    }
    return std::string();
}

// The UTF-8 character after "Alt+" in a tooltip.
std::string namedKey(const std::string& tooltip)
{
    const std::size_t at = tooltip.find("Alt+");
    if (at == std::string::npos || at + 4 >= tooltip.size())
        return std::string();
    std::size_t end = at + 5;
    while (end < tooltip.size() && (static_cast<unsigned char>(tooltip[end]) & 0xC0) == 0x80)
        ++end;
    return tooltip.substr(at + 4, end - at - 4);
}

}  // namespace

TEST(CatalogShortcuts, TooltipsNameTheMarkedLetters)
{
    const struct {
        const char* label;
        const char* tooltip;
    } pairs[] = {
        {"Set &now ( date && time )", "Alt+N"},
        {"Write(&Save) to file", "Alt+S or Return"},
        {"&Folder\xE2\x80\xA6", "Choose the folder to write time.txt into (Alt+F)"},
        {"&Folder\xE2\x80\xA6", "No card: insert the recorder's card, or choose a folder (Alt+F)"},
        {"&Folder\xE2\x80\xA6", "Write waits for a card: insert the recorder's card, or choose a folder (Alt+F)"},
    };
    std::ifstream list(LINGUAS);
    int catalogs = 0;
    for (std::string language; std::getline(list, language);) {
        if (language.empty() || language[0] == '#')
            continue;
        ++catalogs;
        SCOPED_TRACE(language);
        std::ifstream in(std::string(CATALOGS) + "/" + language + "/LC_MESSAGES/tq7conf.mo", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CatalogFile catalog;
        ASSERT_TRUE(catalog.open(bytes.data(), bytes.size()));
        for (const auto& pair : pairs) {
            const char* label = catalog.find(pair.label);
            const char* tooltip = catalog.find(pair.tooltip);
            ASSERT_TRUE(label && tooltip) << pair.label;
            const std::string key = markedKey(label);
            EXPECT_TRUE(key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') << label;
            EXPECT_EQ(markedKey(label), namedKey(tooltip)) << label << " | " << tooltip;
        }
    }
    EXPECT_GT(catalogs, 0);
    // The English texts agree too.
    for (const auto& pair : pairs)
        EXPECT_EQ(markedKey(pair.label), namedKey(pair.tooltip)) << pair.label;
}
