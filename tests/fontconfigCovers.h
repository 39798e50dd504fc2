// Whether fontconfig lists a face of a family for a language: what the tests
// take as "the face shows the language's script".
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

// face as the toolkit is given it, with or without the leading space of the
// regular style; language in fontconfig's form ("ja", "zh-tw").
inline bool fontconfigCovers(const std::string& face, const char* language)
{
    const std::string family = face.compare(0, 1, " ") == 0 ? face.substr(1) : face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool covers = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcLangSetDestroy(languages);
    FcPatternDestroy(pattern);
    return covers;
}
