// The catalogs are resources of the program (RCDATA "CATALOG_DE", "CATALOG_PT_BR",
// ...: the build's .mo files), read in place; the language is the user's
// interface language. Windows has no libintl of its own.
#include "platform/textCatalog.h"

#include "platform/win32/catalogFile.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

CatalogFile catalog;
bool translating = false;

}  // namespace

void chooseTextLanguage()
{
    const char* name = catalogNameFor(GetUserDefaultUILanguage());
    if (!name)
        return;  // English, or a language without a catalog: no resource is looked for
    std::string resource = std::string("CATALOG_") + name;
    for (char& c : resource)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    HRSRC found = FindResourceA(nullptr, resource.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;  // mapped with the program, never freed
    translating = bytes && catalog.open(bytes, SizeofResource(nullptr, found));
}

void keepTextLanguage() {}  // the C runtime's locale does not choose the catalog here

const char* translated(const char* text)
{
    const char* translation = translating ? catalog.find(text) : nullptr;
    return translation ? translation : text;
}

const char* translatedPlural(const char* one, const char* many, unsigned long count)
{
    const char* translation = translating ? catalog.findPlural(one, count) : nullptr;
    return translation ? translation : count == 1 ? one : many;
}

}  // namespace platform
