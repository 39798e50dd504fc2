#include "ui/writeReport.h"

#include "look/fl_message_dialog.H"
#include "ui/cardFolders.h"
#include "ui/footerText.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const successTitle = "Success";
const char* const successText = "Data written to file successfully.";
const char* const failureTitle = "Failure";
const char* const failureText = "Failed to write file, check write protection or permission.";
const char* const ejectButton = "Eject";
const char* const ejectTitle = "Eject";
const char* const ejectedText = "The card can be removed now.";

bool isSystemText(const std::string& text, int error) { return text == std::strerror(error); }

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
        return "time.txt is on the card " + lastName(card) + ".";
    return "time.txt is in " + homeShortened(folder, home) + ".";
}

std::string plainReason(const WriteOutcome& outcome, bool onCard)
{
    const std::string& text = outcome.failure;
    if (outcome.cardGone)
        return "The card was removed.";
    if (isSystemText(text, ENOSPC))
        return onCard ? "The card is full." : "The disk is full.";
    if (isSystemText(text, EROFS))
        return onCard ? "The card is write-protected (check its lock switch)." : "The folder is read-only.";
    if (isSystemText(text, EACCES) || isSystemText(text, EPERM))
        return "No permission to write here.";
    return text;
}

bool reportWrite(const WriteOutcome& outcome, const std::string& where, bool onCard, bool offerEject)
{
    if (outcome.written) {
        const std::string text = std::string(successText) + "\n" + where;
        tq7::fl_message_title(successTitle);
        if (offerEject)
            return tq7::fl_message_with(ejectButton, "%s", text.c_str()) == 2;
        tq7::fl_message("%s", text.c_str());  // taken as it is: a folder may hold "%"
        return false;
    }
    std::string text = failureText;
    const std::string reason = plainReason(outcome, onCard);
    if (!reason.empty())
        text += "\n" + reason;
    tq7::fl_message_title(failureTitle);
    tq7::fl_alert("%s", text.c_str());
    return false;
}

void reportEject(bool ejected, const std::string& reason)
{
    tq7::fl_message_title(ejectTitle);
    if (ejected)
        tq7::fl_message("%s", ejectedText);
    else
        tq7::fl_alert("%s", reason.c_str());
}
