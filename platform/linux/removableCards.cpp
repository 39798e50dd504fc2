// Cards are read from this process's mount table and sysfs; the desktop mounts
// them in /media/$USER or /run/media/$USER (udisks), which also counts for
// devices that do not call themselves removable.
#include "platform/removableCards.h"
#include "platform/textCatalog.h"

#include "platform/homeFolder.h"
#include "platform/linux/fileText.h"
#include "platform/linux/mountTable.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

std::string userName()
{
    const passwd* user = getpwuid(geteuid());
    if (user && user->pw_name)
        return user->pw_name;
    const char* name = std::getenv("USER");
    return name ? name : "";
}

}  // namespace

std::vector<std::string> mountedCards()
{
    const std::string table = fileText("/proc/self/mountinfo").valueOr(std::string());  // unreadable: no cards
    const std::string user = userName();
    std::vector<std::string> desktopFolders;
    if (!user.empty())
        desktopFolders = {"/media/" + user, "/run/media/" + user};
    return cardsAmong(parseMountInfo(table), desktopFolders,
                      [](const std::string& device) { return removableInSysfs("/sys", device); });
}

CardDetails cardDetails(const std::string& card)
{
    CardDetails details;
    details.folder = card;
    std::string name = card;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    details.label = name.substr(name.find_last_of('/') + 1);
    struct statvfs sizes;
    if (statvfs(card.c_str(), &sizes) == 0)
        details.size = static_cast<unsigned long long>(sizes.f_blocks) * sizes.f_frsize;
    const std::vector<Mount> mounts = parseMountInfo(fileText("/proc/self/mountinfo").valueOr(std::string()));
    if (const Mount* mount = mountHolding(mounts, card))
        details.fileSystem = mount->type;
    return details;
}

bool startLooksForCard(const std::string& workingDirectory)
{
    if (workingDirectory == "/")
        return true;
    // workingDirectory comes resolved, as the command line resolves a folder, so
    // only the home folder is: a folder handed over from a hung mount is never
    // asked, here on the event loop.
    const std::string home = homeFolder();
    std::error_code error;
    const std::string resolvedHome = home.empty() ? home : std::filesystem::canonical(home, error).string();
    return !home.empty() && (workingDirectory == home || (!error && workingDirectory == resolvedHome));
}

std::string folderWithoutCardLook(const std::string& workingDirectory) { return workingDirectory; }

// Translated where the help is put together.
const char* const cardStartHelp = trNoop(
    "Without one, the window works on the mounted card when started in the home\n"
    "or root folder, else in the working directory (--now: always there).\n");

}  // namespace platform
