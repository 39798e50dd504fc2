/*
 * Turns a POSIX locale name into a Windows language identifier, and finds that name in shell-style
 * files. The two halves meet only through the string: defaultLocaleName reads the files in the
 * order given and passes each text to langAssignment, and its result has the form that
 * languageIdForLocaleName takes. That function cuts the name into parts, brings their case to that
 * of the table, and searches from the most specific row to the least. The only shared state is the
 * constant table, so calls may come in any order.
 */
#include "platform/linux/posixLocale.h"

#include "platform/linux/fileText.h"

#include <cctype>

namespace platform {

namespace {

// English (United States): what C and POSIX speak, and a language that the
// tool's own table passes over like every other language it does not know.
const unsigned short fallbackLanguage = 0x0409;

struct RegionId {
    const char* locale;  // "language_TERRITORY[@modifier]"
    unsigned short id;
};

// The first row of each language is its main region.
const RegionId regions[] = {
    {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh_MO", 0x1404},
    {"cs_CZ", 0x0405},
    {"da_DK", 0x0406},
    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de_LI", 0x1407},
    {"el_GR", 0x0408},
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"en_SG", 0x4809}, {"en_PH", 0x3409},
    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_GT", 0x100A}, {"es_CR", 0x140A}, {"es_PA", 0x180A},
    {"es_DO", 0x1C0A}, {"es_VE", 0x200A}, {"es_CO", 0x240A}, {"es_PE", 0x280A}, {"es_AR", 0x2C0A},
    {"es_EC", 0x300A}, {"es_CL", 0x340A}, {"es_UY", 0x380A}, {"es_PY", 0x3C0A}, {"es_BO", 0x400A},
    {"es_SV", 0x440A}, {"es_HN", 0x480A}, {"es_NI", 0x4C0A}, {"es_PR", 0x500A}, {"es_US", 0x540A},
    {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"fr_LU", 0x140C},
    {"fr_MC", 0x180C},
    {"it_IT", 0x0410}, {"it_CH", 0x0810},
    {"ja_JP", 0x0411},
    {"ko_KR", 0x0412},
    {"nl_NL", 0x0413}, {"nl_BE", 0x0813},
    {"ru_RU", 0x0419}, {"ru_MD", 0x0819},
    {"et_EE", 0x0425},
    {"uz_UZ", 0x0443}, {"uz_UZ@cyrillic", 0x0843},
};

// True for an empty text, so callers check the length as well. The cast matters here and below:
// the ctype functions are undefined for a negative char other than EOF.
bool allLetters(const std::string& text)
{
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string raised(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An exact, case-sensitive match, so the caller must bring the case to the table's first. On
// false, id is left untouched and must not be read.
bool findRegion(const std::string& locale, unsigned short& id)
{
    for (const RegionId& region : regions)
        if (locale == region.locale) {
            id = region.id;
            return true;
        }
    return false;
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// The carriage return counts as a blank so that a line ending in CR LF does not leave one at the
// end of the value.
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
            // A backslash takes the next character as it is, so an escaped quote does not end the
            // quoted part. Running out of text before the closing quote fails the whole word.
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

unsigned short languageIdForLocaleName(const std::string& name)
{
    std::string rest = name, modifier;
    // The modifier is cut off before the codeset, since it comes last: in "uz_UZ.UTF-8@cyrillic",
    // erasing from the dot first would lose "cyrillic".
    const std::size_t at = rest.find('@');
    if (at != std::string::npos) {
        modifier = lowered(rest.substr(at + 1));
        rest.erase(at);
    }
    const std::size_t dot = rest.find('.');
    if (dot != std::string::npos)
        rest.erase(dot);

    std::string language = rest, territory;
    const std::size_t underscore = rest.find('_');
    if (underscore != std::string::npos) {
        language = rest.substr(0, underscore);
        territory = rest.substr(underscore + 1);
        if (territory.size() != 2 || !allLetters(territory))
            return fallbackLanguage;
    }
    if (language.size() < 2 || language.size() > 3 || !allLetters(language))
        return fallbackLanguage;
    language = lowered(language);
    territory = raised(territory);

    unsigned short id;
    const std::string locale = language + (territory.empty() ? "" : "_" + territory);
    // A modifier without a row of its own is ignored: "de_DE@euro" goes on to "de_DE" and gives
    // 0x0407.
    if (!modifier.empty() && findRegion(locale + "@" + modifier, id))
        return id;
    if (findRegion(locale, id))
        return id;
    // Reached by a bare "de" or an unlisted "de_BE": the first row starting with "de_" is de_DE,
    // so the order of rows decides the result.
    for (const RegionId& region : regions)
        if (std::string(region.locale).compare(0, language.size() + 1, language + "_") == 0)
            return region.id;
    return fallbackLanguage;
}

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
        // Comment lines and empty lines end here, as neither starts with a name character.
        if (i >= line.size() || !isNameStart(line[i]))
            continue;
        const std::size_t nameStart = i;
        while (i < line.size() && isNameChar(line[i]))
            ++i;
        if (i >= line.size() || line[i] != '=')
            continue;
        std::string value;
        // The whole name is compared, so LANGUAGE does not match. A later "LANG=" clears an
        // earlier value, while one with an unterminated quote leaves it as it was.
        if (line.compare(nameStart, i - nameStart, "LANG") == 0 && readWord(line, i + 1, value))
            lang = value;
    }
    return lang;
}

std::string defaultLocaleName(const std::vector<std::string>& files, const char* environmentLang)
{
    for (const std::string& path : files) {
        // A file that cannot be read sets nothing.
        const std::string lang = langAssignment(fileText(path).valueOr(std::string()));
        // An empty LANG counts as none, so the search goes on to the next file.
        if (!lang.empty())
            return lang;
    }
    return environmentLang ? environmentLang : "";
}

}  // namespace platform
