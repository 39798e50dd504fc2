#include "platform/linux/mountTable.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace platform {

namespace {

// The kernel writes a space, tab, newline and backslash in a path as \ooo.
std::string unescaped(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

std::string firstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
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
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root point options [optional fields...] - type source super-options
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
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
    if (flag.empty() && std::ifstream(node + "/partition"))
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
        if (!inDesktopFolder && !(blockDevice && removable(mount.device)))
            continue;
        if (blockDevice && !devices.insert(mount.device).second)
            continue;  // the same card bound a second time
        cards.push_back(mount.point);
    }
    return cards;
}

}  // namespace platform
