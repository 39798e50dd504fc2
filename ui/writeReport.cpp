#include "ui/writeReport.h"

#include "look/fl_message_dialog.H"
#include "platform/texts.h"
#include "ui/cardFolders.h"
#include "ui/footerText.h"

#include <cstdio>

namespace {

const char* const successTitle = trNoop("Success");
const char* const successText = trNoop("Data written to file successfully.");
const char* const failureTitle = trNoop("Failure");
const char* const failureText = trNoop("Failed to write file, check write protection or permission.");
// TRANSLATORS: the button of the Success dialog that ejects the card written to; the
// letter after "&" is its key (with Alt), in the window too while a card is open.
const char* const ejectButton = trNoop("&Eject");
// TRANSLATORS: the tooltip of Eject; Alt+E is the key of the letter after "&" in "&Eject".
const char* const ejectTip = trNoop("Eject the card, to take it out (Alt+E)");
// TRANSLATORS: the title of the dialog that tells how Eject went.
const char* const ejectTitle = trNoop("Eject");
const char* const ejectedText = trNoop("The card can be removed now.");

std::string lastName(const std::string& path)
{
    std::string name = path;
    while (name.size() > 1 && platform::separator(name.back()))
        name.pop_back();
    const size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

const char* ejectLabel() { return tr(ejectButton); }

const char* ejectKeysTip() { return tr(ejectTip); }

std::string whatWritten(const std::string& folder, const std::string& card, const std::string& home,
                        const CameraSettings& line, bool fileDate)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", line.year, line.month, line.day, line.hour,
                  line.minute);
    std::string date = stamp;
    if (fileDate)
        // TRANSLATORS: %s is a date and time, as 2021-05-20 14:07, read from the card's old time.txt and written back.
        date = filled(tr(card.empty() ? trNoop("%s (the file's own date, not the clock)")
                                      : trNoop("%s (the card's own date, not the clock)")),
                      {date});
    // TRANSLATORS: the options of a line written, after its date: "%s, %s, %s, %s, %s" is
    // the date, then "date shown", "loop recording", "motion detection off" and "1080p".
    const std::string options = filled(
        tr("%s, %s, %s, %s, %s"),
        {date, tr(line.showDateTime ? trNoop("date shown") : trNoop("date not shown")),
         tr(line.loopRecord ? trNoop("loop recording") : trNoop("no loop recording")),
         tr(line.motion ? trNoop("motion detection on") : trNoop("motion detection off")),
         line.resolution == 0 ? "1080p" : "720p"});
    if (!card.empty())
        // TRANSLATORS: %s is the card's name, then what was written ("2027-01-02 22:25, date shown, …").
        return filled(tr("time.txt on the card %s: %s"), {lastName(card), options});
    // TRANSLATORS: %s is a folder, then what was written ("2027-01-02 22:25, date shown, …").
    return filled(tr("time.txt in %s: %s"), {homeShortened(folder, home), options});
}

std::string plainReason(const WriteOutcome& outcome, bool onCard)
{
    using platform::FailureKind;
    if (outcome.cardGone)
        return tr("The card was removed.");
    switch (outcome.kind) {
    case FailureKind::full:
        return onCard ? tr("The card is full.") : tr("The disk is full.");
    case FailureKind::writeProtected:
        return onCard ? tr("The card is write-protected (check its lock switch).") : tr("The folder is read-only.");
    case FailureKind::noPermission:
        return tr("No permission to write here.");
    case FailureKind::gone:
        return onCard ? tr("The card was removed.") : tr("The folder no longer exists.");
    case FailureKind::notKept:
    case FailureKind::other:
        break;
    }
    return tr(outcome.failure.c_str());  // the file layer's own reasons; the system's words stay as they are
}

bool reportWrite(const WriteOutcome& outcome, const std::string& where, bool onCard, bool offerEject)
{
    if (outcome.written) {
        const std::string text = std::string(tr(successText)) + "\n" + where;
        tq7::fl_message_title(tr(successTitle));
        if (offerEject)
            return tq7::fl_message_with(tr(ejectButton), tr(ejectTip), "%s", text.c_str()) == 2;
        tq7::fl_message("%s", text.c_str());  // taken as it is: a folder may hold "%"
        return false;
    }
    std::string text = tr(failureText);
    const std::string reason = plainReason(outcome, onCard);
    if (!reason.empty())
        text += "\n" + reason;
    tq7::fl_message_title(tr(failureTitle));
    tq7::fl_alert("%s", text.c_str());
    return false;
}

void reportEject(bool ejected, const std::string& reason)
{
    tq7::fl_message_title(tr(ejectTitle));
    if (ejected)
        tq7::fl_message("%s", tr(ejectedText));
    else
        tq7::fl_alert("%s", reason.c_str());
}
