#include "ui/coveringFont.h"

#include "platform/textFace.h"

#include <FL/Fl.H>

#include <set>

namespace {

const Fl_Font coveringSlot = static_cast<Fl_Font>(FL_FREE_FONT + 1);

// The face's name as the toolkit takes it, kept for as long as the toolkit keeps the pointer.
// A leading space asks for the regular style (FLTK 1.3 reads a first "B", "I" or "P" as
// bold, italic or both).
const char* toolkitName(const std::string& face)
{
    static std::set<std::string> names;
    return names.insert(" " + face).first->c_str();
}

}  // namespace

void coverWithFace(Fl_Font font, const std::string& text)
{
    const std::string face = platform::faceCovering(Fl::get_font(font), text);
    if (!face.empty())
        Fl::set_font(font, toolkitName(face));
}

Fl_Font fontCovering(Fl_Font font, const std::string& text)
{
    static std::string inSlot;
    const std::string face = platform::faceCovering(Fl::get_font(font), text);
    if (face.empty())
        return font;
    if (face != inSlot) {
        Fl::set_font(coveringSlot, toolkitName(face));
        inSlot = face;
    }
    return coveringSlot;
}
