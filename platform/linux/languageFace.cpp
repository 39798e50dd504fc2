// The language's letters and its name come from tables built into fontconfig;
// only the match reads its configuration and the installed faces.
#include "platform/linux/languageFace.h"

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

bool everyFaceHasTheLetters(const FcCharSet* letters)
{
    FcCharSet* common = FcCharSetCreate();
    for (FcChar32 c = 0; c < everyFaceHas; ++c)
        FcCharSetAddChar(common, c);
    const bool within = FcCharSetIsSubset(letters, common);
    FcCharSetDestroy(common);
    return within;
}

std::string matchedFamily(const FcChar8* language)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, language);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::string();
    // The best match may be a face without the script when none has it.
    std::string family;
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, language) != FcLangDifferentLang &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    FcPatternDestroy(match);
    return family;
}

}  // namespace

std::string languageFace(const char* localeName)
{
    FcChar8* language = FcLangNormalize(reinterpret_cast<const FcChar8*>(localeName ? localeName : "C"));
    if (!language)
        return std::string();
    const FcCharSet* letters = FcLangGetCharSet(language);
    const std::string face = letters && !everyFaceHasTheLetters(letters) ? matchedFamily(language) : std::string();
    FcStrFree(language);
    return face;
}

}  // namespace platform
