/*
 * Reads translations straight out of a catalog's bytes and picks plural forms by the rule in its
 * header. open checks the bounds of both string tables before any lookup, because the later
 * searches ignore stringAt's result. Lookups go through translationOf; findPlural then steps
 * through the forms to the index that pluralIndex gets by running PluralRule on the count.
 * PluralRule parses and computes in one pass, one method for each level of precedence, from
 * ternary down to primary. Returned texts point into the caller's bytes.
 */
#include "platform/win32/catalogFile.h"

#include <cstdlib>
#include <cstring>

namespace {

const std::uint32_t magic = 0x950412de;

// Evaluates a plural rule, the C expression of n in a catalog's header: numbers, n,
// ! * / % + - < > <= >= == != && || ?: and parentheses. Malformed input sets bad.
class PluralRule {
public:
    PluralRule(const std::string& text, unsigned long n) : text(text), n(n) {}

    // Succeeds when the whole text was consumed and nothing set bad; value means nothing
    // otherwise. With "n != 1" and n = 5, relation gives 5, equality takes "!=" and compares with
    // 1, and the value is 1.
    bool evaluate(unsigned long& value)
    {
        value = ternary();
        skipBlanks();
        return !bad && at == text.size();
    }

private:
    void skipBlanks()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n'))
            ++at;
    }

    bool take(const char* token)
    {
        skipBlanks();
        const std::size_t length = std::strlen(token);
        // A failed match leaves at behind the skipped blanks, so callers can try one token after
        // another at the same place.
        if (text.compare(at, length, token) != 0)
            return false;
        // "<" is not the start of "<=", nor "!" of "!=", nor "&" or "|" alone a token.
        if (length == 1 && at + 1 < text.size() && text[at + 1] == '=' && std::strchr("<>!=", token[0]))
            return false;
        at += length;
        return true;
    }

    // Every nesting passes here or through unary: "a ? b ? c : d : e", "((a))", "!!a".
    bool deeper()
    {
        // The count rises on entry to ternary and unary and falls on their way out, so it measures
        // nesting, not length. A pair of parentheses costs two, one in each.
        if (++depth <= 100)
            return true;
        bad = true;  // nesting that no rule needs: a malformed or hostile header
        --depth;
        return false;
    }

    unsigned long ternary()
    {
        if (!deeper())
            return 0;
        unsigned long value = orOf();
        if (take("?")) {
            // Both branches are parsed whatever the condition, since at has to move past them. A
            // division by zero in the branch not chosen therefore still sets bad.
            const unsigned long chosen = ternary();
            if (!take(":"))
                bad = true;
            const unsigned long other = ternary();
            value = value ? chosen : other;
        }
        --depth;
        return value;
    }

    unsigned long orOf()
    {
        unsigned long value = andOf();
        while (take("||")) {
            // The right side is computed before the "||". Written inside it, the call would be
            // skipped for a true left side and its text left unread.
            const unsigned long right = andOf();
            value = value || right;
        }
        return value;
    }

    unsigned long andOf()
    {
        unsigned long value = equality();
        while (take("&&")) {
            const unsigned long right = equality();
            value = value && right;
        }
        return value;
    }

    unsigned long equality()
    {
        unsigned long value = relation();
        for (;;) {
            if (take("=="))
                value = value == relation();
            else if (take("!="))
                value = value != relation();
            else
                return value;
        }
    }

    unsigned long relation()
    {
        unsigned long value = sum();
        for (;;) {
            if (take("<="))
                value = value <= sum();
            else if (take(">="))
                value = value >= sum();
            else if (take("<"))
                value = value < sum();
            else if (take(">"))
                value = value > sum();
            else
                return value;
        }
    }

    unsigned long sum()
    {
        // Works from left to right: "10-3-2" is 5. Arithmetic is unsigned, so "n-2" for n = 1
        // wraps to a huge value, which pluralIndex turns into form 0.
        unsigned long value = product();
        for (;;) {
            if (take("+"))
                value += product();
            else if (take("-"))
                value -= product();
            else
                return value;
        }
    }

    unsigned long product()
    {
        // The three operators share a level and apply from left to right: "n%100/10" for n = 25
        // gives 25, then 2.
        unsigned long value = unary();
        for (;;) {
            const bool times = take("*");
            const bool divided = !times && take("/");
            const bool remainder = !times && !divided && take("%");
            if (!times && !divided && !remainder)
                return value;
            const unsigned long right = unary();
            if (times)
                value *= right;
            else if (right == 0)
                bad = true;  // a rule that divides by zero has no answer
            else
                value = divided ? value / right : value % right;
        }
    }

    unsigned long unary()
    {
        if (!deeper())
            return 0;
        // "!" binds tighter than the binary operators, so "!n==0" compares !n with 0.
        const unsigned long value = take("!") ? !unary() : primary();
        --depth;
        return value;
    }

    unsigned long primary()
    {
        unsigned long value = 0;
        skipBlanks();
        if (take("(")) {
            value = ternary();
            if (!take(")"))
                bad = true;
        } else if (take("n")) {
            value = n;
        } else if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                value = value * 10 + static_cast<unsigned long>(text[at++] - '0');
        } else {
            bad = true;
        }
        return value;
    }

    // A reference, not a copy: the rule's text must outlive this object. pluralIndex passes a
    // member of the catalog.
    const std::string& text;
    const unsigned long n;
    std::size_t at = 0;
    int depth = 0;
    bool bad = false;
};

// The value of field ("nplurals=" or "plural=") in a Plural-Forms line, up to its ';'.
std::string headerValue(const std::string& line, const char* field)
{
    // Searching for "plural=" does not stop at "nplurals=", where an s stands before the equals
    // sign.
    const std::size_t start = line.find(field);
    if (start == std::string::npos)
        return std::string();
    const std::size_t from = start + std::strlen(field);
    const std::size_t end = line.find(';', from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

std::uint32_t CatalogFile::word(std::size_t offset) const
{
    // Built byte by byte, so neither the machine's byte order nor the alignment of offset matters.
    // There is no bounds check here; callers must know that four bytes follow. The top byte is
    // cast first because shifting it as an int could reach the sign bit.
    const unsigned char* p = data + offset;
    const std::uint32_t little = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    const std::uint32_t big = p[3] | p[2] << 8 | p[1] << 16 | static_cast<std::uint32_t>(p[0]) << 24;
    return swapped ? big : little;
}

// String index of a table: its length and offset, checked to lie in the file with its NUL.
bool CatalogFile::stringAt(std::size_t table, std::uint32_t index, const char*& text, std::uint32_t& length) const
{
    // An entry takes 8 bytes, the length and then the offset. The entry itself must lie in the
    // file, which open makes sure of for indexes below count.
    const std::size_t entry = table + 8 * static_cast<std::size_t>(index);
    length = word(entry);
    const std::uint32_t offset = word(entry + 4);
    // The order of the tests matters: offset below size keeps the subtraction from wrapping, and
    // length below the rest keeps the NUL's position inside the data.
    if (offset >= size || length >= size - offset || data[offset + length] != '\0')
        return false;
    text = reinterpret_cast<const char*>(data + offset);
    return true;
}

bool CatalogFile::open(const void* bytes, std::size_t byteCount)
{
    *this = CatalogFile();
    if (!bytes || byteCount < 28)
        return false;
    data = static_cast<const unsigned char*>(bytes);
    size = byteCount;
    // swapped is still false here, so this reads little-endian; any other value selects
    // big-endian, and the next line tests again in that order. Bytes 95 04 12 de first read as
    // 0xde120495, then as the magic.
    swapped = word(0) != magic;
    if (word(0) != magic || (word(4) >> 16) != 0) {  // major revision 0 is the format read here
        *this = CatalogFile();
        return false;
    }
    count = word(8);
    originals = word(12);
    translations = word(16);
    const std::size_t tableSize = 8 * static_cast<std::size_t>(count);
    // The count goes first: at 16 bytes an entry, both tables fit in size, so tableSize cannot
    // exceed it and the subtractions cannot wrap.
    if (count > size / 16 || originals > size - tableSize || translations > size - tableSize) {
        *this = CatalogFile();
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* text;
        std::uint32_t length;
        if (!stringAt(originals, i, text, length) || !stringAt(translations, i, text, length)) {
            *this = CatalogFile();
            return false;
        }
    }
    std::uint32_t length;
    const char* header = translationOf("", length);
    const std::string headerText = header ? header : "";
    const std::size_t line = headerText.find("Plural-Forms:");
    if (line != std::string::npos) {
        // Without a newline, npos minus line still exceeds what is left, so substr takes the rest.
        const std::string forms = headerText.substr(line, headerText.find('\n', line) - line);
        const std::string number = headerValue(forms, "nplurals=");
        const unsigned long parsed = std::strtoul(number.c_str(), nullptr, 10);
        // A missing number parses as 0 and fails this test, which keeps the default of two forms
        // and no rule.
        if (parsed >= 1 && parsed <= 100) {
            this->forms = parsed;
            pluralRule = headerValue(forms, "plural=");
        }
    }
    return true;
}

// The originals are sorted by their bytes (msgfmt writes them so): a binary search.
const char* CatalogFile::translationOf(const char* text, std::uint32_t& length) const
{
    // The range is low up to but not including high. An empty catalog has count 0 and finds
    // nothing. On a null result length is left unset, so callers look at the pointer first.
    std::uint32_t low = 0, high = count;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const char* original = "";
        std::uint32_t originalLength = 0;
        stringAt(originals, middle, original, originalLength);  // checked by open
        const int order = std::strcmp(text, original);
        if (order == 0) {
            const char* translation = nullptr;
            stringAt(translations, middle, translation, length);
            return translation;
        }
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

const char* CatalogFile::find(const char* text) const
{
    std::uint32_t length;
    const char* translation = translationOf(text, length);
    // An empty translation counts as none.
    return translation && *translation ? translation : nullptr;
}

unsigned long CatalogFile::pluralIndex(unsigned long n) const
{
    unsigned long index = n == 1 ? 0 : 1;
    if (!pluralRule.empty()) {
        PluralRule rule(pluralRule, n);
        unsigned long value;
        if (rule.evaluate(value))
            index = value;
    }
    // The index must be below forms, whichever way it came: with one form and no rule, n = 5 gives
    // 1, which becomes 0.
    return index < forms ? index : 0;
}

// The plural entry's original is "one\0many": the search goes by its first part,
// which strcmp sees alone. Its translation holds the forms one after another.
const char* CatalogFile::findPlural(const char* one, unsigned long n) const
{
    std::uint32_t length;
    const char* forms = translationOf(one, length);
    if (!forms || !*forms)
        return nullptr;
    const char* end = forms + length;
    // For "ab", NUL, "cd" the length is 5: index 1 lands at 3, on "cd"; index 2 would land at 6,
    // past end, and gives null.
    for (unsigned long index = pluralIndex(n); index > 0; --index) {
        forms += std::strlen(forms) + 1;
        if (forms >= end)
            return nullptr;
    }
    return *forms ? forms : nullptr;
}

const char* catalogNameFor(unsigned short languageId)
{
    // The low ten bits hold the language, the rest its regional variant: 0x0416 and 0x0816 both
    // give 0x16. Chinese alone looks at the full identifier, so 0x0C04 gives "zh_TW" and 0x0804
    // "zh_CN".
    const unsigned short primary = languageId & 0x3FF;
    switch (primary) {
    case 0x04:  // Chinese: Taiwan, Hong Kong, Macao and the traditional script read traditional
        return languageId == 0x0404 || languageId == 0x0C04 || languageId == 0x1404 || languageId == 0x7C04
                   ? "zh_TW"
                   : "zh_CN";
    case 0x07: return "de";
    case 0x0A: return "es";
    case 0x0C: return "fr";
    case 0x10: return "it";
    case 0x11: return "ja";
    case 0x12: return "ko";
    case 0x15: return "pl";
    case 0x16: return "pt_BR";  // Portugal's too: closer than English
    case 0x19: return "ru";
    default: return nullptr;
    }
}
