#include "ui/coveringFont.h"

#include "platform/textFace.h"

#include <FL/Fl.H>

#include <set>

namespace {

const Fl_Font coveringSlot = static_cast<Fl_Font>(FL_FREE_FONT + 1);

}  // namespace

Fl_Font fontCovering(Fl_Font font, const std::string& text)
{
    static std::set<std::string> faces;  // the toolkit keeps the name's pointer
    static std::string inSlot;
    const std::string face = platform::faceCovering(Fl::get_font(font), text);
    if (face.empty())
        return font;
    if (face != inSlot) {
        // A leading space asks for the face's regular style (FLTK 1.3 reads a first
        // "B", "I" or "P" as bold, italic or both).
        Fl::set_font(coveringSlot, faces.insert(" " + face).first->c_str());
        inSlot = face;
    }
    return coveringSlot;
}
