// Which mount holds a folder: the one the eject works on.
#include "platform/linux/mountTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Root, a card in the desktop's folder, a card bound into the home folder, and
// a stick mounted twice on one point (the later mount hides the earlier).
const std::vector<Mount> mounts = {
    {"259:2", "/", "ext4"},
    {"0:45", "/run/user/1000", "tmpfs"},
    {"8:17", "/media/alice/Q7 CARD", "vfat"},
    {"259:3", "/home", "ext4"},
    {"8:17", "/home/alice/dcim", "vfat"},
    {"8:33", "/media/alice/STICK", "exfat"},
    {"8:49", "/media/alice/STICK", "vfat"},
};

TEST(MountHolding, FindsTheMountOnTheLongestLeadingFolder)
{
    const struct {
        const char* path;
        const char* device;
    } cases[] = {
        {"/media/alice/Q7 CARD", "8:17"},
        {"/media/alice/Q7 CARD/DCIM/100", "8:17"},
        {"/media/alice/Q7 CARDS", "259:2"},  // a name that only starts like the card's
        {"/media/alice", "259:2"},
        {"/home/alice/dcim/a.txt", "8:17"},
        {"/home/alice/dcimx", "259:3"},
        {"/media/alice/STICK/time.txt", "8:49"},
        {"/", "259:2"},
        {"/run/user/1000", "0:45"},
    };
    for (const auto& c : cases) {
        const Mount* holder = mountHolding(mounts, c.path);
        ASSERT_NE(holder, nullptr) << c.path;
        EXPECT_EQ(holder->device, c.device) << c.path;
    }
}

TEST(MountHolding, NoneWithoutAMountAbove)
{
    const std::vector<Mount> cardOnly = {{"8:17", "/media/alice/CARD", "vfat"}};
    EXPECT_EQ(mountHolding(cardOnly, "/media/alice"), nullptr);
    EXPECT_EQ(mountHolding(cardOnly, "/media/alice/CARDS"), nullptr);
    EXPECT_EQ(mountHolding({}, "/media/alice/CARD"), nullptr);
}

}  // namespace
