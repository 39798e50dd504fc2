#include "ui/footerLine.h"

#include <FL/Fl_Box.H>

FooterLine::FooterLine(Fl_Box* box) : box(box) {}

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

void FooterLine::refresh()
{
    std::string text = folder;
    if (gone)
        text += " (gone)";
    if (writing)
        text = "Writing\xE2\x80\xA6 " + text;
    box->copy_label(text.c_str());
    box->redraw_label();
}
