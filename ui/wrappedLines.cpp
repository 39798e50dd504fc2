#include "ui/wrappedLines.h"

namespace {

bool breaksAfter(char c) { return c == '/' || c == '\\' || c == ' '; }

// The bytes of the UTF-8 character that starts at text[at].
std::size_t characterLength(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

}  // namespace

std::string wrappedLines(const std::string& text, std::size_t columns)
{
    if (columns == 0)
        return text;
    std::string lines;
    std::size_t onLine = 0;                        // characters on the last line
    std::size_t breakAt = std::string::npos;       // in lines: just after the line's last separator
    std::size_t beforeBreak = 0;                   // characters on the line up to there
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (text[at] == '\n') {
            onLine = 0;
            breakAt = std::string::npos;
        } else if (onLine == columns) {
            if (breakAt != std::string::npos && breakAt < lines.size()) {
                lines.insert(breakAt, 1, '\n');
                onLine -= beforeBreak;
            } else {
                lines += '\n';
                onLine = 0;
            }
            breakAt = std::string::npos;
        }
        lines.append(text, at, length);
        if (text[at] != '\n')
            ++onLine;
        if (breaksAfter(text[at])) {
            breakAt = lines.size();
            beforeBreak = onLine;
        }
        at += length;
    }
    return lines;
}
