// The dialogs that report how a Write and an Eject ended, and their texts.
#pragma once

#include <string>

struct WriteOutcome {
    bool written = false;
    std::string failure;    // the system's text for the step that failed
    bool cardGone = false;  // the card written to was no longer mounted after the failure
};

// The Eject button's label ("&Eject", its key the letter after "&", with Alt) and
// its tooltip, which names that key; the window takes the same key.
const char* ejectLabel();
const char* ejectKeysTip();

// Where the file went: "time.txt is on the card Q7." (the card's folder name),
// or "time.txt is in ~/folder." for a folder that is not a card.
std::string whereWritten(const std::string& folder, const std::string& card, const std::string& home);

// A failure in words a user acts on: the card removed, full, write-protected,
// no permission, or else the system's own text.
std::string plainReason(const WriteOutcome& outcome, bool onCard);

// "Success" with where, offering "Eject" when offerEject (true when it was
// chosen); or "Failure" with the plain reason.
bool reportWrite(const WriteOutcome& outcome, const std::string& where, bool onCard, bool offerEject);

// How an Eject ended: "The card can be removed now.", or the reason it could not.
void reportEject(bool ejected, const std::string& reason);
