// The dialogs that report how a Write and an Eject ended, and their texts.
#pragma once

#include "platform/result.h"
#include "settings/cameraSettings.h"

#include <string>

struct WriteOutcome {
    bool written = false;
    std::string failure;    // the system's text for the step that failed
    platform::FailureKind kind = platform::FailureKind::other;  // and its kind
    bool cardGone = false;  // the card written to was no longer mounted after the failure
};

// The Eject button's label ("&Eject", its key the letter after "&", with Alt) and
// its tooltip, which names that key; the window takes the same key.
const char* ejectLabel();
const char* ejectKeysTip();

// What went where: "time.txt on the card Q7: 2027-01-02 22:25, date shown, loop
// recording, motion detection off, 1080p" (the card's folder name), or "time.txt
// in ~/folder: …" for a folder that is not a card. fileDate: the date and time
// are the folder's old file's, untouched, which the line says in words a user
// heeds ("the card's own date, not the clock").
std::string whatWritten(const std::string& folder, const std::string& card, const std::string& home,
                        const CameraSettings& line, bool fileDate);

// A failure in words a user acts on, by its kind: the card removed, full,
// write-protected, no permission, the folder gone, or else the system's own text.
std::string plainReason(const WriteOutcome& outcome, bool onCard);

// "Success" with where, offering "Eject" when offerEject (true when it was
// chosen); or "Failure" with the plain reason.
bool reportWrite(const WriteOutcome& outcome, const std::string& where, bool onCard, bool offerEject);

// How an Eject ended: "The card can be removed now.", or the reason it could not.
void reportEject(bool ejected, const std::string& reason);
