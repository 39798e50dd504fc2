#include "ui/sourceNote.h"
#include "ui/writeReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(WriteReport, SaysWhatWentWhere)
{
    CameraSettings line;
    line.year = 2027, line.month = 1, line.day = 2, line.hour = 22, line.minute = 5;
    line.showDateTime = 1, line.loopRecord = 1, line.motion = 0, line.resolution = 0;
    CameraSettings other = line;
    other.showDateTime = 0, other.loopRecord = 0, other.motion = 1, other.resolution = 1;
    const struct {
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

TEST(WriteReport, ReasonsInWordsAUserActsOn)
{
    const auto reason = [](const char* system, bool onCard, bool gone = false) {
        WriteOutcome outcome;
        outcome.failure = system;
        outcome.cardGone = gone;
        return plainReason(outcome, onCard);
    };
    EXPECT_EQ(reason(std::strerror(ENOSPC), true), "The card is full.");
    EXPECT_EQ(reason(std::strerror(EROFS), true), "The card is write-protected (check its lock switch).");
    EXPECT_EQ(reason(std::strerror(EACCES), true), "No permission to write here.");
    EXPECT_EQ(reason(std::strerror(EPERM), false), "No permission to write here.");
    EXPECT_EQ(reason(std::strerror(ENOSPC), false), "The disk is full.");  // not a card: not called one
    EXPECT_EQ(reason(std::strerror(EROFS), false), "The folder is read-only.");
    // The mount table, not the errno, tells a removed card.
    EXPECT_EQ(reason(std::strerror(EACCES), true, true), "The card was removed.");
    EXPECT_EQ(reason(std::strerror(EIO), true, true), "The card was removed.");
    EXPECT_EQ(reason(std::strerror(EIO), true), std::strerror(EIO));  // anything else: the system's words
    EXPECT_EQ(reason(std::strerror(EISDIR), true), std::strerror(EISDIR));
}

TEST(SourceNote, NamesWhereTheDateAndTimeComeFrom)
{
    CameraSettings file;
    file.year = 2021; file.month = 5; file.day = 20; file.hour = 14; file.minute = 7;
    EXPECT_EQ(sourceNote(&file, true, false), "card's date, not the clock: 2021-05-20 14:07");
    EXPECT_EQ(sourceNote(&file, false, false), "file's date, not the clock: 2021-05-20 14:07");
    EXPECT_EQ(sourceNote(nullptr, true, true), "follows the clock");
    EXPECT_EQ(sourceNote(nullptr, true, false), "set by hand; Set now follows the clock");  // the user's own values
}
