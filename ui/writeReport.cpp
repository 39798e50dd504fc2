#include "ui/writeReport.h"

#include "app/translation.h"
#include "look/fl_message_dialog.H"

void reportWrite(bool written, const std::string& reason)
{
    if (written) {
        tq7::fl_message_title(tr("Success"));
        tq7::fl_message("%s", tr("Data written to file successfully."));
        return;
    }
    std::string text = tr("Failed to write file, check write protection or permission.");
    if (!reason.empty())
        text += "\n" + reason;  // the system's words, as tq7conf --now prints them
    tq7::fl_message_title(tr("Failure"));
    tq7::fl_alert("%s", text.c_str());  // taken as it is: a reason may hold "%"
}
