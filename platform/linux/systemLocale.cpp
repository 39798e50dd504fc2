#include "platform/linux/systemLocale.h"

#include "platform/linux/fileText.h"
#include "platform/linux/languageFace.h"
#include "platform/linux/localeEnvironment.h"

#include <cctype>
#include <set>
#include <string>

namespace platform {

namespace {

// Every text handed out stays where it is until the process ends.
const char* kept(const std::string& text)
{
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of a shell word starting at text[i]: quoted or bare, up to the
// first blank outside quotes. False for an unterminated quote.
bool readWord(const std::string& text, std::size_t i, std::string& value)
{
    value.clear();
    while (i < text.size() && !isBlank(text[i])) {
        const char c = text[i++];
        if (c == '\'') {
            const std::size_t end = text.find('\'', i);
            if (end == std::string::npos)
                return false;
            value += text.substr(i, end - i);
            i = end + 1;
        } else if (c == '"') {
            for (;;) {
                if (i >= text.size())
                    return false;
                char q = text[i++];
                if (q == '"')
                    break;
                if (q == '\\' && i < text.size())
                    q = text[i++];
                value += q;
            }
        } else if (c == '\\' && i < text.size()) {
            value += text[i++];
        } else {
            value += c;
        }
    }
    return true;
}

}  // namespace


std::string langAssignment(const std::string& text)
{
    std::string lang;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::size_t i = 0;
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (line.compare(i, 7, "export ") == 0 || line.compare(i, 7, "export\t") == 0) {
            i += 7;
            while (i < line.size() && isBlank(line[i]))
                ++i;
        }
        if (i >= line.size() || !isNameStart(line[i]))
            continue;
        const std::size_t nameStart = i;
        while (i < line.size() && isNameChar(line[i]))
            ++i;
        if (i >= line.size() || line[i] != '=')
            continue;
        std::string value;
        if (line.compare(nameStart, i - nameStart, "LANG") == 0 && readWord(line, i + 1, value))
            lang = value;
    }
    return lang;
}

std::string defaultLocaleName(const std::vector<std::string>& files, const char* asked)
{
    for (const std::string& path : files) {
        // A file that cannot be read sets nothing.
        const std::string lang = langAssignment(fileText(path).valueOr(std::string()));
        if (!lang.empty())
            return lang;
    }
    return asked ? asked : "";
}

SystemLanguage languageOf(const char* locale)
{
    const std::string face = languageFace(locale);
    // A leading space asks the toolkit for the regular style: it reads a first
    // "B", "I" or "P" as bold, italic or both ("IPAGothic").
    return {kept(utf8LocaleName(locale)), face.empty() ? "Segoe UI" : kept(" " + face)};
}

}  // namespace platform
