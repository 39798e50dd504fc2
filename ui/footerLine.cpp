#include "ui/footerLine.h"

#include "platform/homeFolder.h"
#include "platform/texts.h"
#include "ui/coveringFont.h"
#include "ui/footerText.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace {

// TRANSLATORS: Alt+F is the key of the letter after "&" in "&Folder…".
const char* const waitingText = trNoop("No card: insert the recorder's card, or choose a folder (Alt+F)");
const char* const goneText = trNoop("(card removed)");
const char* const notCardText = trNoop("(not a card)");
const char* const writingText = trNoop("Writing\xE2\x80\xA6");
const char* const ejectingText = trNoop("Ejecting\xE2\x80\xA6");

const Fl_Labeltype fittedLabel = FL_FREE_LABELTYPE;

// Measured when drawn: the font is not loaded before the window is up.
std::string fitted(const char* text, Fl_Font font, Fl_Fontsize size, int room)
{
    fl_font(font, size);
    return middleShortened(text ? text : "", room, [](const std::string& t) { return fl_width(t.c_str()); });
}

// The toolkit's normal label, fitted, and without its "@" symbols.
void drawFitted(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    const std::string text = fitted(label->value, label->font, label->size, w);
    fl_color(label->color);
    fl_draw(text.c_str(), x, y, w, h, align, nullptr, 0);
}

void measurePlain(const Fl_Label* label, int& w, int& h)
{
    fl_font(label->font, label->size);
    fl_measure(label->value, w, h, 0);
}

}  // namespace

FooterLine::FooterLine(Fl_Box* box) : box(box)
{
    Fl::set_labeltype(fittedLabel, drawFitted, measurePlain);
    box->labeltype(fittedLabel);
}

void FooterLine::showFolder(const std::string& newFolder, bool newOnCard)
{
    folder = newFolder;
    onCard = newOnCard;
    gone = false;
    refresh();
}

void FooterLine::showState(WindowState newState)
{
    state = newState;
    refresh();
}

void FooterLine::showOtherCards(const std::vector<std::string>& names)
{
    otherCards = names;
    refresh();
}

void FooterLine::showGone(bool newGone)
{
    gone = newGone;
    refresh();
}

std::string FooterLine::shownText() const
{
    // The toolkit draws an aligned label 3 pixels in from each side.
    return fitted(box->label(), box->labelfont(), box->labelsize(), box->w() - 6);
}

void FooterLine::refresh()
{
    const std::string prefix = state == WindowState::writing    ? std::string(tr(writingText)) + " "
                               : state == WindowState::ejecting ? std::string(tr(ejectingText)) + " "
                                                                : std::string();
    // Waiting with the card gone names the card that left; else there is no folder to name.
    const bool waiting = state == WindowState::waitingForCard && !gone;
    const std::string suffix = gone     ? std::string(" ") + tr(goneText)
                               : onCard ? std::string()
                                        : std::string(" ") + tr(notCardText);
    const std::string where =
        waiting ? std::string(tr(waitingText)) : homeShortened(folder, platform::folderShownAsTilde()) + suffix;
    std::string others;
    if (otherCards.size() == 1)
        // TRANSLATORS: after the folder worked in: %s is the name of another card mounted;
        // Alt+F is the key of the letter after "&" in "&Folder…".
        others = filled(tr("  + the card %s (Alt+F)"), {otherCards.front()});
    else if (otherCards.size() > 1)
        others = filled(trn("  + %s more card (Alt+F)", "  + %s more cards (Alt+F)", otherCards.size()),
                        {std::to_string(otherCards.size())});
    const std::string text = prefix + where + (waiting ? std::string() : others);
    box->copy_label(text.c_str());
    if (box->window())
        box->labelfont(fontCovering(box->window()->labelfont(), text));  // a card's name in another script
    box->redraw_label();
}
