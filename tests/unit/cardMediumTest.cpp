// The card's own folder and FAT read from an image made and filled by
// dosfstools and mtools, which share no code with the reader, then changed as
// a card that lost a write would be.
#include "platform/linux/cardMedium.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

using platform::MediumCheck;

namespace {

const std::string line = "2021-05-20 14:07:00 motion:0 Y0Y\r\n";

bool run(const std::string& command) { return std::system(("MTOOLS_SKIP_CHECK=1 " + command + " >/dev/null 2>&1").c_str()) == 0; }

std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(("MTOOLS_SKIP_CHECK=1 " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readAt(const std::string& image, long offset, std::size_t length)
{
    std::ifstream in(image, std::ios::binary);
    in.seekg(offset);
    std::string bytes(length, '\0');
    in.read(&bytes[0], std::streamsize(length));
    return bytes;
}

void writeAt(const std::string& image, long offset, const std::string& bytes)
{
    std::fstream out(image, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The FAT's entry of the file's cluster number index (0 the first), set to free.
void freeCluster(const std::string& image, const std::string& file, int bits, int index)
{
    const std::string chain = output("mshowfat -i " + image + " ::" + file);  // "::/time.txt <3-5>"
    const std::size_t open = chain.find('<');
    ASSERT_NE(open, std::string::npos) << chain;
    const long cluster = std::strtol(chain.c_str() + open + 1, nullptr, 10) + index;
    const std::string boot = readAt(image, 0, 512);
    const long reserved = (unsigned char)boot[14] | (unsigned char)boot[15] << 8;
    const long offset = reserved * 512 + (bits == 12 ? cluster * 3 / 2 : cluster * bits / 8);
    std::string entry = readAt(image, offset, 4);
    if (bits == 12) {  // two clusters share a byte: only this one's twelve bits
        if (cluster & 1) {
            entry[0] = char(entry[0] & 0x0F);
            entry[1] = 0;
        } else {
            entry[0] = 0;
            entry[1] = char(entry[1] & 0xF0);
        }
    } else
        entry.assign(std::size_t(bits / 8), '\0');
    writeAt(image, offset, entry.substr(0, bits == 12 ? 2 : std::size_t(bits / 8)));
}

struct Case {
    const char* what;
    std::string fileOnCard;  // time.txt's bytes, or none
    std::string looked;      // the bytes the card must hold
    bool clipsBefore;        // long-named files before time.txt, every second deleted
    int freedCluster;        // -1, or the cluster of time.txt (0 the first) freed in the FAT
    MediumCheck expected;
};

const std::string longFile(3000, 'x');  // several clusters of 512 bytes

const Case cases[] = {
    {"the line", line, line, false, -1, MediumCheck::holds},
    {"the line after long names and free entries", line, line, true, -1, MediumCheck::holds},
    {"a file of several clusters", longFile, longFile, true, -1, MediumCheck::holds},
    {"other bytes of the same length", line, "2019" + line.substr(4), false, -1, MediumCheck::differs},
    {"a size other than the line's", line + "x", line, false, -1, MediumCheck::differs},
    {"no time.txt", "", line, true, -1, MediumCheck::differs},
    {"its cluster free in the FAT", line, line, false, 0, MediumCheck::differs},
    {"a later cluster free in the FAT", longFile, longFile, false, 2, MediumCheck::differs},
};

struct Kind {
    int bits;
    const char* size;  // KiB: FAT12 and FAT16 by their cluster counts, FAT32 with one-sector clusters
};
const Kind kinds[] = {{12, "1440"}, {16, "20480"}, {32, "40960"}};

TEST(CardMedium, theFolderEntryAndFatLeadToTheLine)
{
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE("FAT" + std::to_string(kind.bits) + ": " + c.what);
            ScratchDirectory scratch;
            ASSERT_FALSE(scratch.path.empty());
            const std::string image = scratch.path + "/card.img";
            ASSERT_TRUE(run("mkfs.vfat -C -s 1 -F " + std::to_string(kind.bits) + " " + image + " " + kind.size));
            for (int i = 10; c.clipsBefore && i < 40; ++i) {
                writeFile(scratch.path + "/clip", "clip");
                ASSERT_TRUE(run("mcopy -i " + image + " " + scratch.path + "/clip '::Recording from the front camera " +
                                std::to_string(i) + ".mp4'"));
            }
            writeFile(scratch.path + "/file", c.fileOnCard);
            ASSERT_TRUE(run("mcopy -i " + image + " " + scratch.path + "/file ::" + (c.fileOnCard.empty() ? "other.txt" : "time.txt")));
            for (int i = 10; c.clipsBefore && i < 40; i += 2) {
                ASSERT_TRUE(run("mdel -i " + image + " '::Recording from the front camera " + std::to_string(i) + ".mp4'"));
            }
            if (c.freedCluster >= 0) {
                freeCluster(image, "time.txt", kind.bits, c.freedCluster);
            }
            const int fd = open(image.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(platform::deviceHolds(fd, "time.txt", c.looked), c.expected);
            EXPECT_EQ(platform::deviceHolds(fd, "TIME.TXT", c.looked), c.expected) << "names compare without case";
            close(fd);
        }
    }
}

TEST(CardMedium, aSecondEntryOfTheNameDiffers)
{
    // Two entries named time.txt, as a rename that wrote its new entry but not
    // the old one's removal leaves: the old one's short name renamed in place.
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string image = scratch.path + "/card.img";
    ASSERT_TRUE(run("mkfs.vfat -C -F 16 " + image + " 20480"));
    writeFile(scratch.path + "/file", line);
    ASSERT_TRUE(run("mcopy -i " + image + " " + scratch.path + "/file ::time.txt"));
    ASSERT_TRUE(run("mcopy -i " + image + " " + scratch.path + "/file ::timf.txt"));
    const std::string boot = readAt(image, 0, 512);
    const long reserved = (unsigned char)boot[14] | (unsigned char)boot[15] << 8;
    const long fatSectors = (unsigned char)boot[22] | (unsigned char)boot[23] << 8;
    const long root = (reserved + boot[16] * fatSectors) * 512;
    const std::string folder = readAt(image, root, 512);
    const std::size_t second = folder.find("TIMF    TXT");
    ASSERT_NE(second, std::string::npos);
    writeAt(image, root + long(second), "TIME    TXT");
    const int fd = open(image.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::deviceHolds(fd, "time.txt", line), MediumCheck::differs);
    close(fd);
}

TEST(CardMedium, noFileSystemIsUnreadable)
{
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string image = scratch.path + "/blank.img";
    writeFile(image, std::string(1 << 20, '\0'));
    const int fd = open(image.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::deviceHolds(fd, "time.txt", line), MediumCheck::unreadable);
    close(fd);
}

}  // namespace
