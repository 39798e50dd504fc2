#include "ui/writeReport.h"

#include "app/translation.h"
#include "look/fl_message_dialog.H"
#include "ui/cardFolders.h"
#include "ui/footerText.h"


namespace {

const char* const successTitle = trNoop("Success");
const char* const successText = trNoop("Data written to file successfully.");
const char* const failureTitle = trNoop("Failure");
const char* const failureText = trNoop("Failed to write file, check write protection or permission.");
// TRANSLATORS: the button of the Success dialog that ejects the card written to.
const char* const ejectButton = trNoop("Eject");
// TRANSLATORS: the title of the dialog that tells how Eject went.
const char* const ejectTitle = trNoop("Eject");
const char* const ejectedText = trNoop("The card can be removed now.");

std::string lastName(const std::string& path)
{
    std::string name = path;
    while (name.size() > 1 && separator(name.back()))
        name.pop_back();
    const size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

std::string whereWritten(const std::string& folder, const std::string& card, const std::string& home)
{
    if (!card.empty())
        return filled(tr("time.txt is on the card %s."), {lastName(card)});
    return filled(tr("time.txt is in %s."), {homeShortened(folder, home)});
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
            return tq7::fl_message_with(tr(ejectButton), "%s", text.c_str()) == 2;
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
