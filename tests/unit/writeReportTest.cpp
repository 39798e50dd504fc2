/*
 * Pins the exact sentences the user reads about a Write and about the source of the date.
 * whatWritten() is given settings and places, plainReason() a failure's kind, its text and whether
 * the card is gone, and sourceNote() the file's settings, if there are any. The cases compare
 * whole strings, so a change of wording has to be made here as well.
 */
#include "platform/linux/failureKind.h"
#include "ui/sourceNote.h"
#include "ui/writeReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(WriteReport, SaysWhatWentWhere)
{
    // The two settings share their date and differ in all four switches, so each switch is seen in
    // both wordings. Resolution 0 reads as 1080p and 1 as 720p; month 1 and minute 5 are padded to
    // 01 and 05.
    CameraSettings line;
    line.year = 2027, line.month = 1, line.day = 2, line.hour = 22, line.minute = 5;
    line.showDateTime = 1, line.loopRecord = 1, line.motion = 0, line.resolution = 0;
    CameraSettings other = line;
    other.showDateTime = 0, other.loopRecord = 0, other.motion = 1, other.resolution = 1;
    const struct {
        // An empty card means the folder is on none, and the folder itself is named:
        // /home/alice/cards becomes ~/cards under the home folder passed below, while /srv/q7
        // stays whole. On a card its last path part is the name, with or without a trailing slash,
        // and a subfolder such as DCIM is left out.
        const char *folder, *card;
        const CameraSettings& line;
        bool fileDate;
        const char* said;
    } cases[] = {
        {"/media/alice/Q7", "/media/alice/Q7", line, false,
         "time.txt on the card Q7: 2027-01-02 22:05, date shown, loop recording, motion detection off, 1080p"},
        {"/media/alice/Q7/DCIM", "/media/alice/Q7/", other, false,
         "time.txt on the card Q7: 2027-01-02 22:05, date not shown, no loop recording, motion detection on, 720p"},
        {"/media/alice/Q7", "/media/alice/Q7", line, true,
         "time.txt on the card Q7: 2027-01-02 22:05 (the card's own date, not the clock), date shown, loop recording, "
         "motion detection off, 1080p"},
        {"/home/alice/cards", "", line, false,
         "time.txt in ~/cards: 2027-01-02 22:05, date shown, loop recording, motion detection off, 1080p"},
        {"/srv/q7", "", other, true,
         "time.txt in /srv/q7: 2027-01-02 22:05 (the file's own date, not the clock), date not shown, no loop "
         "recording, motion detection on, 720p"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(whatWritten(c.folder, c.card, "/home/alice", c.line, c.fileDate), c.said);
}

// The plain reason follows the failure's kind, whatever the words: as the Linux
// side sets it from errno, and as the Windows side does from its codes (the
// system's texts there as Windows gives them in English).
TEST(WriteReport, ReasonsInWordsAUserActsOn)
{
    using platform::FailureKind;
    // gone defaults to false, so the table below tests the kind alone; the two checks after it set
    // the flag.
    const auto reason = [](const platform::Failure& failure, bool onCard, bool gone = false) {
        WriteOutcome outcome;
        outcome.failure = failure.reason;
        outcome.kind = failure.kind;
        outcome.cardGone = gone;
        return plainReason(outcome, onCard);
    };
    const struct {
        const char* text;
        // The errno rows get their kind from failureKindOf(), so they check that mapping along
        // with the wording. The rows with a fixed kind check the wording only.
        FailureKind kind;
        // Chooses between two sentences for one kind: full gives "The card is full." or "The disk
        // is full.", and gone gives a removed card or a missing folder. noPermission reads the
        // same either way.
        bool onCard;
        const char* said;
    } cases[] = {
        {std::strerror(ENOSPC), platform::failureKindOf(ENOSPC), true, "The card is full."},
        {std::strerror(EDQUOT), platform::failureKindOf(EDQUOT), false, "The disk is full."},  // not a card: not called one
        {std::strerror(EROFS), platform::failureKindOf(EROFS), true, "The card is write-protected (check its lock switch)."},
        {std::strerror(EROFS), platform::failureKindOf(EROFS), false, "The folder is read-only."},
        {std::strerror(EACCES), platform::failureKindOf(EACCES), true, "No permission to write here."},
        {std::strerror(EPERM), platform::failureKindOf(EPERM), false, "No permission to write here."},
        {std::strerror(ENOENT), platform::failureKindOf(ENOENT), false, "The folder no longer exists."},
        {std::strerror(ENODEV), platform::failureKindOf(ENODEV), true, "The card was removed."},
        {std::strerror(EIO), platform::failureKindOf(EIO), true, std::strerror(EIO)},  // anything else: the system's words
        {std::strerror(EISDIR), platform::failureKindOf(EISDIR), false, std::strerror(EISDIR)},
        {"There is not enough space on the disk.", FailureKind::full, true, "The card is full."},
        {"Disk full.", FailureKind::full, false, "The disk is full."},
        {"The media is write protected.", FailureKind::writeProtected, true,
         "The card is write-protected (check its lock switch)."},
        {"Access denied.", FailureKind::noPermission, false, "No permission to write here."},
        {"The device is not ready.", FailureKind::gone, true, "The card was removed."},
        {"Path not found.", FailureKind::gone, false, "The folder no longer exists."},
        {"Sharing violation.", FailureKind::other, false, "Sharing violation."},
        {"The card did not keep what was written (it may be worn or counterfeit).", FailureKind::notKept, true,
         "The card did not keep what was written (it may be worn or counterfeit)."},
        // The kind, not the words: a text that reads as a full disk of another kind stays as it is.
        {std::strerror(ENOSPC), FailureKind::other, true, std::strerror(ENOSPC)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reason({c.text, c.kind}, c.onCard), c.said) << c.text;
    // The mount table, not the kind, tells a removed card.
    EXPECT_EQ(reason(platform::systemFailure(EACCES), true, true), "The card was removed.");
    // Without the flag this would be the system's own text for EIO, as in the table; cardGone
    // comes before the kind.
    EXPECT_EQ(reason(platform::systemFailure(EIO), true, true), "The card was removed.");
}

// With file settings the second argument chooses between "card's" and "file's". With a null
// pointer there is no file date to name, and the third argument tells values that follow the clock
// from values set by hand.
TEST(SourceNote, NamesWhereTheDateAndTimeComeFrom)
{
    CameraSettings file;
    file.year = 2021; file.month = 5; file.day = 20; file.hour = 14; file.minute = 7;
    EXPECT_EQ(sourceNote(&file, true, false), "card's date, not the clock: 2021-05-20 14:07");
    EXPECT_EQ(sourceNote(&file, false, false), "file's date, not the clock: 2021-05-20 14:07");
    EXPECT_EQ(sourceNote(nullptr, true, true), "follows the clock");
    EXPECT_EQ(sourceNote(nullptr, true, false), "set by hand; Set now follows the clock");  // the user's own values
}
