#include "ui/wrappedLines.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(WrappedLines, BreaksAfterTheLastSeparatorThatFits)
{
    const struct {
        const char* text;
        std::size_t columns;
        const char* lines;
    } cases[] = {
        {"C:\\Q7\\time.txt", 20, "C:\\Q7\\time.txt"},              // short enough
        {"C:\\Users\\anna\\time.txt", 14, "C:\\Users\\anna\\\ntime.txt"},
        {"/media/alice/Q7 CARD/time.txt", 16, "/media/alice/Q7 \nCARD/time.txt"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},                       // no separator: cut at the width
        {"abc/", 4, "abc/"},                                       // a separator at the very end
        {"abcd/e", 4, "abcd\n/e"},
        {"aaa/bbb\nccc/ddd", 5, "aaa/\nbbb\nccc/\nddd"},            // its own breaks stay
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4/x", 5, "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4/\nx"},  // ä is one column
        {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", 2, "\xE6\x97\xA5\xE6\x97\xA5\n\xE6\x97\xA5"},
        {"", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrappedLines(c.text, c.columns), c.lines) << c.text << " in " << c.columns;
}

// A folder of 326 characters: no line is longer than the width, and nothing is lost.
TEST(WrappedLines, ALongPathKeepsItsEnd)
{
    std::string path = "C:\\Users\\anna\\Desktop";
    while (path.size() < 326 - 9)
        path += "\\Ordner-" + std::to_string(path.size());
    path += "\\time.txt";
    const std::string lines = wrappedLines(path, 64);
    std::istringstream stream(lines);
    std::string line;
    std::string joined;
    while (std::getline(stream, line)) {
        EXPECT_LE(line.size(), 64u) << line;
        joined += line;
    }
    EXPECT_EQ(joined, path);
    EXPECT_NE(line.find("time.txt"), std::string::npos) << "the last line ends the path";
}
