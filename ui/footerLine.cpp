#include "ui/footerLine.h"

#include "platform/removableCards.h"
#include "ui/footerText.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

namespace {

const Fl_Labeltype plainLabel = FL_FREE_LABELTYPE;

// The toolkit's normal label, without its "@" symbols.
void drawPlain(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    fl_font(label->font, label->size);
    fl_color(label->color);
    fl_draw(label->value, x, y, w, h, align, nullptr, 0);
}

void measurePlain(const Fl_Label* label, int& w, int& h)
{
    fl_font(label->font, label->size);
    fl_measure(label->value, w, h, 0);
}

}  // namespace

FooterLine::FooterLine(Fl_Box* box) : box(box)
{
    Fl::set_labeltype(plainLabel, drawPlain, measurePlain);
    box->labeltype(plainLabel);
}

void FooterLine::showFolder(const std::string& newFolder, bool newOnCard)
{
    folder = newFolder;
    onCard = newOnCard;
    gone = false;
    refresh();
}

void FooterLine::showWriting(bool newWriting)
{
    writing = newWriting;
    refresh();
}

void FooterLine::showGone(bool newGone)
{
    gone = newGone;
    refresh();
}

std::string FooterLine::text() const { return box->label() ? box->label() : ""; }

void FooterLine::refresh()
{
    const std::string prefix = writing ? "Writing\xE2\x80\xA6 " : "";
    const std::string suffix = gone ? " (card removed)" : onCard ? "" : " (not a card)";
    fl_font(box->labelfont(), box->labelsize());
    // The toolkit draws an aligned label 3 pixels in from each side.
    const double room = box->w() - 6;
    const std::string line = fittedLine(prefix, homeShortened(folder, platform::homeFolder()), suffix, room,
                                        [](const std::string& text) { return fl_width(text.c_str()); });
    box->copy_label(line.c_str());
    box->redraw_label();
}
