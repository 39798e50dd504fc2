/*
 * Turns mountinfo text into Mount records and answers two questions from them: which mount points
 * are cards, and which mount holds a path. Both answers rely on the records keeping the table's
 * order, since a later mount covers an earlier one on the same point. cardsAmong leaves the
 * removable test to its caller's function, which gets the same "major:minor" string that
 * removableInSysfs takes.
 */
#include "platform/linux/mountTable.h"

#include "platform/linux/fileText.h"
#include "platform/pathWithin.h"

#include <algorithm>
#include <map>
#include <set>
#include <unistd.h>

namespace platform {

namespace {

// The kernel writes a space, tab, newline and backslash in a path as \ooo.
std::string unescaped(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space; a backslash without three octal digits
        // after it stays as it is.
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// Empty when the file cannot be read: no flag.
std::string firstLine(const std::string& path)
{
    const std::string text = fileText(path).valueOr(std::string());
    return text.substr(0, text.find('\n'));
}

// Splits at runs of spaces (mountinfo escapes the spaces within a field).
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
        const size_t end = line.find(' ', start);
        // For a field that ends the line end is npos, and end - start is still large enough for
        // substr to take the rest.
        fields.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return fields;
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::vector<Mount> parseMountInfo(const std::string& text)
{
    std::vector<Mount> mounts;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // id parent major:minor root point options [optional fields...] - type source super-options
        const std::vector<std::string> fields = fieldsOf(line);
        // The fixed fields are 0 to 5 and the number of optional ones varies, so the type is found
        // from the lone "-".
        size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-")
            ++separator;
        if (fields.size() < 6 || separator + 1 >= fields.size() || fields[2].find(':') == std::string::npos)
            continue;
        mounts.push_back({fields[2], unescaped(fields[4]), fields[separator + 1]});
    }
    return mounts;
}

bool removableInSysfs(const std::string& sysfsRoot, const std::string& device)
{
    const std::string node = sysfsRoot + "/dev/block/" + device;
    std::string flag = firstLine(node + "/removable");
    // The node is a link to the partition's folder, which lies inside its disk's, so ".." followed
    // from there reaches the disk.
    if (flag.empty() && access((node + "/partition").c_str(), F_OK) == 0)
        flag = firstLine(node + "/../removable");  // a partition: its disk knows
    return flag == "1";
}

std::vector<std::string> cardsAmong(const std::vector<Mount>& mounts, const std::vector<std::string>& desktopFolders,
                                    const std::function<bool(const std::string& device)>& removable)
{
    std::map<std::string, size_t> lastOnPoint;
    for (size_t i = 0; i < mounts.size(); ++i)
        lastOnPoint[mounts[i].point] = i;
    const std::set<std::string> desktop(desktopFolders.begin(), desktopFolders.end());

    std::vector<std::string> cards;
    std::set<std::string> devices;
    for (size_t i = 0; i < mounts.size(); ++i) {
        const Mount& mount = mounts[i];
        if (lastOnPoint[mount.point] != i || mount.point == "/")
            continue;
        const bool inDesktopFolder = desktop.count(parentOf(mount.point)) != 0;
        const bool blockDevice = mount.device.compare(0, 2, "0:") != 0;  // major 0: no device behind it
        // removable is asked only about block devices outside the desktop's folders; a mount with
        // major 0 counts only inside them.
        if (!inDesktopFolder && !(blockDevice && removable(mount.device)))
            continue;
        // Only mounts that passed the tests above enter devices, so a hidden or rejected one does
        // not use up its device. Mounts with major 0 are not merged.
        if (blockDevice && !devices.insert(mount.device).second)
            continue;  // the same card bound a second time
        cards.push_back(mount.point);
    }
    return cards;
}

const Mount* mountHolding(const std::vector<Mount>& mounts, const std::string& path)
{
    const Mount* holder = nullptr;
    // The >= lets a later mount on the same point win: of "/", "/media/a" and "/media/a" again,
    // the third holds "/media/a/x".
    for (const Mount& mount : mounts)
        if (pathWithin(path, mount.point) && (!holder || mount.point.size() >= holder->point.size()))
            holder = &mount;
    return holder;
}

}  // namespace platform
