// Finding the cards in a mount table and sysfs, on recorded samples.
#include "platform/linux/mountTable.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A desktop (Debian 12, GNOME): root and home on NVMe, a USB stick and an SD
// card mounted by udisks, the stick bound a second time, and a stick that
// claims to be fixed, in the desktop's folder anyway.
const char desktopTable[] =
    "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
    "23 22 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "24 22 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw\n"
    "25 22 259:1 / /boot/efi rw,relatime shared:29 - vfat /dev/nvme0n1p1 rw,fmask=0077\n"
    "26 22 259:3 / /home rw,relatime shared:30 - ext4 /dev/nvme0n1p3 rw\n"
    "40 22 0:45 / /run/user/1000 rw,nosuid,nodev,relatime shared:300 - tmpfs tmpfs rw,size=1620636k,mode=700\n"
    "51 22 8:17 / /media/alice/Q7\\040CARD rw,nosuid,nodev,relatime shared:340 - vfat /dev/sdb1 "
    "rw,uid=1000,gid=1000,fmask=0022,dmask=0022,codepage=437,iocharset=ascii,shortname=mixed,utf8\n"
    "52 22 179:1 / /run/media/alice/SD rw,nosuid,nodev,relatime shared:350 - exfat /dev/mmcblk0p1 rw\n"
    "53 26 8:17 /DCIM /home/alice/dcim rw,relatime shared:340 - vfat /dev/sdb1 rw\n"
    "54 22 8:33 / /media/alice/BIGSTICK rw,nosuid,nodev,relatime shared:360 - exfat /dev/sdc1 rw\n"
    "55 22 7:3 / /snap/core/1 ro,nodev,relatime shared:40 - squashfs /dev/loop3 ro\n";

// The removable flags of that machine.
bool desktopRemovable(const std::string& device) { return device == "8:17" || device == "179:1"; }

}  // namespace

TEST(MountTable, ParsesFieldsAndUndoesEscapes)
{
    const std::vector<Mount> mounts = parseMountInfo(
        "36 35 98:0 /mnt1 /mnt/a\\040b\\011c\\134d rw,noatime master:1 unbindable - ext3 /dev/root rw\n"
        "37 35 0:40 / /plain rw - tmpfs tmpfs rw\n"
        "garbage line\n"
        "38 35 8:1 / /no/separator rw ext4 /dev/sda1 rw\n"
        "\n"
        "39 35 8:2 / /trailing\\04 rw - ext4 /dev/sda2 rw\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].device, "98:0");
    EXPECT_EQ(mounts[0].point, "/mnt/a b\tc\\d");  // past two optional fields
    EXPECT_EQ(mounts[0].type, "ext3");
    EXPECT_EQ(mounts[1].point, "/plain");
    EXPECT_EQ(mounts[1].type, "tmpfs");
    EXPECT_EQ(mounts[2].point, "/trailing\\04");  // a short escape stays as it is
}

TEST(MountTable, CardsOnADesktop)
{
    const std::vector<std::string> cards = cardsAmong(
        parseMountInfo(desktopTable), {"/media/alice", "/run/media/alice"}, desktopRemovable);
    const std::vector<std::string> expected = {"/media/alice/Q7 CARD", "/run/media/alice/SD", "/media/alice/BIGSTICK"};
    EXPECT_EQ(cards, expected);  // not the bound copy in the home folder, nor the fixed disks
}

TEST(MountTable, WhatCountsAsACard)
{
    const struct {
        const char* table;
        std::vector<std::string> cards;
        const char* what;
    } cases[] = {
        {"1 0 8:1 / / rw - ext4 /dev/sda1 rw\n", {}, "a live system's removable root"},
        {"1 0 0:50 / /media/alice/TMP rw - tmpfs tmpfs rw\n", {"/media/alice/TMP"}, "any file system in the desktop's folder"},
        {"1 0 0:50 / /media/alice rw - tmpfs tmpfs rw\n", {}, "the desktop's folder itself"},
        {"1 0 0:50 / /media/alice/A/deeper rw - tmpfs tmpfs rw\n", {}, "deeper than the desktop's folder"},
        {"1 0 0:50 / /media/bob/B rw - tmpfs tmpfs rw\n", {}, "another user's folder"},
        {"1 0 8:17 / /mnt/stick rw - vfat /dev/sdb1 rw\n", {"/mnt/stick"}, "a removable device anywhere"},
        {"1 0 8:17 / /mnt/stick rw - vfat /dev/sdb1 rw\n2 0 0:51 / /mnt/stick rw - tmpfs tmpfs rw\n", {},
         "a card hidden by a later mount on its point"},
        {"1 0 8:17 / /mnt/a rw - vfat /dev/sdb1 rw\n2 0 8:17 / /mnt/b rw - vfat /dev/sdb1 rw\n", {"/mnt/a"},
         "one card bound twice"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cardsAmong(parseMountInfo(c.table), {"/media/alice"}, desktopRemovable), c.cards) << c.what;
}

// sysfs as the kernel lays it out: /sys/dev/block/M:m links to the device,
// a partition lies inside its disk and only the disk has the flag.
TEST(MountTable, RemovableFlagOfDisksAndPartitions)
{
    ScratchDirectory sys;
    ASSERT_FALSE(sys.path.empty());
    namespace fs = std::filesystem;
    const auto device = [&](const std::string& at, const std::string& number, const char* removable) {
        fs::create_directories(sys.path + "/devices/" + at);
        if (removable)
            std::ofstream(sys.path + "/devices/" + at + "/removable") << removable << "\n";
        else
            std::ofstream(sys.path + "/devices/" + at + "/partition") << "1\n";
        fs::create_directories(sys.path + "/dev/block");
        fs::create_directory_symlink("../../devices/" + at, sys.path + "/dev/block/" + number);
    };
    device("usb1/block/sdb", "8:16", "1");
    device("usb1/block/sdb/sdb1", "8:17", nullptr);
    device("pci/block/nvme0n1", "259:0", "0");
    device("pci/block/nvme0n1/nvme0n1p2", "259:2", nullptr);
    device("mmc/block/mmcblk0", "179:0", "1");

    const struct {
        const char* device;
        bool removable;
    } cases[] = {{"8:16", true}, {"8:17", true}, {"259:0", false}, {"259:2", false}, {"179:0", true}, {"8:99", false}};
    for (const auto& c : cases)
        EXPECT_EQ(removableInSysfs(sys.path, c.device), c.removable) << c.device;
}
