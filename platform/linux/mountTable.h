// Reading the kernel's mount table (/proc/self/mountinfo) and the block devices'
// removable flag in sysfs. Plain code, so that recorded tables can be read in tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Mount {
    std::string device;  // "major:minor"
    std::string point;   // the mount point, its escapes undone
    std::string type;    // the file system type
};

// The mounts of a mountinfo text, in its order; malformed lines are skipped.
std::vector<Mount> parseMountInfo(const std::string& text);

// Whether the block device "major:minor" is removable, as sysfs under
// sysfsRoot (normally "/sys") says: the device's own flag, or for a partition
// that of its disk.
bool removableInSysfs(const std::string& sysfsRoot, const std::string& device);

// The cards among mounts: a mount directly below one of the desktop's mount
// folders (whatever its device), or a mount of a removable block device other
// than the root. Each mount point once (the last mount on a point hides the
// earlier ones), each device once.
std::vector<std::string> cardsAmong(const std::vector<Mount>& mounts, const std::vector<std::string>& desktopFolders,
                                    const std::function<bool(const std::string& device)>& removable);

// The mount that holds the absolute path: the one on its longest leading
// folder, the last of those where mounts share a point; null when none does.
const Mount* mountHolding(const std::vector<Mount>& mounts, const std::string& path);

}  // namespace platform
