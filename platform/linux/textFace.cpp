// Through fontconfig, which the toolkit's Xft draws with. FLTK 1.4 draws with
// pango, which takes each character from a face that has it.
#include "platform/textFace.h"

#include "platform/linux/languageFace.h"

#include <FL/Enumerations.H>
#include <fontconfig/fontconfig.h>

#include <vector>

namespace platform {

#if FL_API_VERSION >= 10400

std::string faceCovering(const char*, const std::string&) { return std::string(); }

#else

namespace {

// The code points of text beyond the letters every face has (asking fontconfig about
// those would cost a German or Russian start a font match); malformed bytes are passed over.
std::vector<FcChar32> wideCharacters(const std::string& text)
{
    std::vector<FcChar32> characters;
    const FcChar8* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character;
        const int length = bytes[0] < 0x80 ? 1 : FcUtf8ToUcs4(bytes, &character, left);
        if (length <= 0) {
            ++bytes;
            --left;
            continue;
        }
        if (bytes[0] >= 0x80 && character >= everyFaceHas)
            characters.push_back(character);
        bytes += length;
        left -= length;
    }
    return characters;
}

int covered(FcPattern* font, const std::vector<FcChar32>& characters)
{
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch)
        return 0;
    int count = 0;
    for (FcChar32 c : characters)
        count += FcCharSetHasChar(set, c) ? 1 : 0;
    return count;
}

}  // namespace

std::string faceCovering(const char* face, const std::string& text)
{
    std::vector<FcChar32> characters = wideCharacters(text);
    if (characters.empty() || !face)
        return std::string();
    if (*face == ' ')
        ++face;  // the toolkit's mark of a regular style (" sans")
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face));
    if (!pattern)
        return std::string();
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    std::string chosen;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::vector<FcChar32> missing;
    FcCharSet* have = nullptr;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch)
        for (FcChar32 c : characters)
            if (!FcCharSetHasChar(have, c))
                missing.push_back(c);
    if (match)
        FcPatternDestroy(match);
    if (!missing.empty()) {
        // The installed faces nearest to face first; the first that has the most wins.
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        int best = 0;
        for (int i = 0; sorted && i < sorted->nfont; ++i) {
            const int count = covered(sorted->fonts[i], missing);
            FcChar8* family = nullptr;
            if (count > best && FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
                best = count;
                chosen = reinterpret_cast<const char*>(family);
                if (count == static_cast<int>(missing.size()))
                    break;
            }
        }
        if (sorted)
            FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return chosen;
}

#endif

}  // namespace platform
