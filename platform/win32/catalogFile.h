// A compiled gettext catalog (the .mo format) read in place: the translations of
// its texts and the plural rule of its header. Plain code, no system calls, so
// that it is tested where the catalogs are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CatalogFile {
public:
    // Takes the catalog's bytes, which must outlive it; false, and an empty
    // catalog, where they are not a whole catalog of either byte order.
    bool open(const void* bytes, std::size_t size);

    // The translation of text, or null where the catalog has none.
    const char* find(const char* text) const;

    // The form for count of the entry one/many, or null where there is none.
    const char* findPlural(const char* one, unsigned long count) const;

    // The index of the plural form for count by the header's Plural-Forms rule
    // (0 for count 1 and 1 otherwise where the rule is missing or malformed).
    unsigned long pluralIndex(unsigned long count) const;

private:
    std::uint32_t word(std::size_t offset) const;
    bool stringAt(std::size_t table, std::uint32_t index, const char*& text, std::uint32_t& length) const;
    const char* translationOf(const char* text, std::uint32_t& length) const;

    const unsigned char* data = nullptr;
    std::size_t size = 0;
    bool swapped = false;
    std::uint32_t count = 0, originals = 0, translations = 0;
    std::string pluralRule;  // the expression after "plural="
    unsigned long forms = 2;
};

// The catalog's name ("de", "pt_BR", "zh_TW") for a Windows language identifier,
// or null for English and the languages without a catalog.
const char* catalogNameFor(unsigned short languageId);
