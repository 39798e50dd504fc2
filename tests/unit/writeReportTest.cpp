#include "ui/sourceNote.h"
#include "ui/writeReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(WriteReport, SaysWhereTheFileWent)
{
    EXPECT_EQ(whereWritten("/media/alice/Q7", "/media/alice/Q7", "/home/alice"), "time.txt is on the card Q7.");
    EXPECT_EQ(whereWritten("/media/alice/Q7/DCIM", "/media/alice/Q7/", "/home/alice"), "time.txt is on the card Q7.");
    EXPECT_EQ(whereWritten("/home/alice/cards", "", "/home/alice"), "time.txt is in ~/cards.");
    EXPECT_EQ(whereWritten("/srv/q7", "", "/home/alice"), "time.txt is in /srv/q7.");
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
