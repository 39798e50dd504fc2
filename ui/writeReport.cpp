#include "ui/writeReport.h"

#include "look/fl_message_dialog.H"

void reportWrite(bool written, const std::string& /*reason*/)
{
    if (written) {
        tq7::fl_message_title("Success");
        tq7::fl_message("Data written to file successfully.");
    } else {
        tq7::fl_message_title("Failure");
        tq7::fl_alert("Failed to write file, check write protection or permission.");
    }
}
