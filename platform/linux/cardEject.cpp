// A card is ejected as the desktop's file managers do it: udisks2, over the
// system bus, unmounts its file system and then powers off the drive where
// the drive can be (a USB reader), over sd-bus loaded on the first eject.
#include "platform/cardEject.h"

#include "platform/cardEjectTexts.h"
#include "platform/linux/fileText.h"
#include "platform/linux/mountTable.h"
#include "platform/linux/sdBusLibrary.h"
#include "platform/pathWithin.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A file of /proc or sysfs that cannot be read counts as empty: that process
// or device has gone, or is not ours to look at.
std::string textOrEmpty(const std::string& path) { return fileText(path).valueOr(std::string()); }

using namespace ejectText;

const char service[] = "org.freedesktop.UDisks2";
// An unmount may wait for the card to take what is still cached, and for the
// user to answer the system's password prompt.
const uint64_t callTimeoutUs = 120ull * 1000 * 1000;

// One connection to the system bus and the last call's error, freed at the end.
class Connection {
public:
    explicit Connection(const SdBus& sd) : sd_(sd), bus_(sd, SdBusConnection::system, callTimeoutUs) {}
    ~Connection() { clear(); }  // before the bus closes
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return bus_.get() != nullptr; }
    const SdBus& sd() const { return sd_; }
    sd_bus* bus() const { return bus_.get(); }
    // Fresh for the next call, with its reply (if any) released.
    sd_bus_error* error()
    {
        clear();
        return &error_;
    }
    sd_bus_message** reply() { return &reply_; }
    const sd_bus_error& lastError() const { return error_; }

private:
    void clear()
    {
        sd_.freeError(&error_);
        error_ = SD_BUS_ERROR_NULL;
        if (reply_)
            reply_ = sd_.unrefMessage(reply_);
    }

    const SdBus& sd_;
    SdBusConnection bus_;
    sd_bus_error error_ = SD_BUS_ERROR_NULL;
    sd_bus_message* reply_ = nullptr;
};

bool named(const sd_bus_error& error, const char* prefix)
{
    return error.name && std::strncmp(error.name, prefix, std::strlen(prefix)) == 0;
}

bool serviceMissing(const sd_bus_error& error)
{
    return named(error, "org.freedesktop.DBus.Error.ServiceUnknown") ||
           named(error, "org.freedesktop.DBus.Error.NameHasNoOwner") ||
           named(error, "org.freedesktop.DBus.Error.Spawn.") || named(error, "org.freedesktop.DBus.Error.NoServer") ||
           named(error, "org.freedesktop.DBus.Error.Disconnected");
}

std::string reasonOf(const sd_bus_error& error)
{
    return failed(sentenceEnd(error.message ? error.message : error.name ? error.name : ""));
}

std::string resolvedPath(const std::string& folder)
{
    char* resolved = realpath(folder.c_str(), nullptr);
    if (!resolved)
        return folder;
    std::string path = resolved;
    std::free(resolved);
    return path;
}

std::string linkTarget(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t size = readlink(link.c_str(), target, sizeof target);
    return size > 0 ? std::string(target, static_cast<size_t>(size)) : std::string();
}

// The programs that hold a file, a folder or a mapping below point, by the
// names /proc gives them, as far as this user may look; each name once.
// udisks2's own error says only "target is busy".
std::vector<std::string> programsUsing(const std::string& point)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    DIR* processes = opendir("/proc");
    if (!processes)
        return names;
    while (const dirent* entry = readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        const std::string process = std::string("/proc/") + entry->d_name;
        bool uses = pathWithin(linkTarget(process + "/cwd"), point) ||
                    pathWithin(linkTarget(process + "/root"), point) || pathWithin(linkTarget(process + "/exe"), point);
        if (!uses) {
            if (DIR* fds = opendir((process + "/fd").c_str())) {
                while (const dirent* fd = readdir(fds)) {
                    if (fd->d_name[0] != '.' && pathWithin(linkTarget(process + "/fd/" + fd->d_name), point)) {
                        uses = true;
                        break;
                    }
                }
                closedir(fds);
            }
        }
        if (!uses) {
            const std::string maps = textOrEmpty(process + "/maps");
            for (size_t slash = maps.find(" /"); !uses && slash != std::string::npos; slash = maps.find(" /", slash + 1)) {
                const size_t end = maps.find('\n', slash);
                uses = pathWithin(maps.substr(slash + 1, end == std::string::npos ? end : end - slash - 1), point);
            }
        }
        if (!uses)
            continue;
        std::string name = textOrEmpty(process + "/comm");
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        if (!name.empty() && seen.insert(name).second)
            names.push_back(name);
    }
    closedir(processes);
    return names;
}

// The /dev node of block device "major:minor", from sysfs.
std::string deviceNode(const std::string& device)
{
    const std::string uevent = textOrEmpty("/sys/dev/block/" + device + "/uevent");
    const size_t at = uevent.find("DEVNAME=");
    if (at == std::string::npos || (at != 0 && uevent[at - 1] != '\n'))
        return "";
    const size_t end = uevent.find('\n', at);
    return "/dev/" + uevent.substr(at + 8, end == std::string::npos ? end : end - at - 8);
}

// udisks2's object for the block device at node; empty when it has none.
Result<std::string> blockObject(Connection& bus, const std::string& node)
{
    const SdBus& sd = bus.sd();
    if (sd.call(bus.bus(), service, "/org/freedesktop/UDisks2/Manager", "org.freedesktop.UDisks2.Manager",
                "ResolveDevice", bus.error(), bus.reply(), "a{sv}a{sv}", 1, "path", "s", node.c_str(), 0) < 0) {
        if (serviceMissing(bus.lastError()))
            return Failure{noService()};
        return Failure{reasonOf(bus.lastError())};
    }
    const char* object = nullptr;
    if (sd.enter(*bus.reply(), 'a', "o") < 0 || sd.read(*bus.reply(), "o", &object) <= 0 || !object)
        return std::string();
    return std::string(object);
}

// Powers off the drive of block object where it can be; the card is unmounted
// already. Where it cannot be (a built-in reader, or the system does not permit
// it), the card may still be taken out: unmounted, nothing on it is pending.
void powerOff(Connection& bus, const std::string& block)
{
    const SdBus& sd = bus.sd();
    const char* drive = nullptr;
    if (sd.getProperty(bus.bus(), service, block.c_str(), "org.freedesktop.UDisks2.Block", "Drive", bus.error(),
                       bus.reply(), "o") < 0 ||
        sd.read(*bus.reply(), "o", &drive) < 0 || !drive || std::strcmp(drive, "/") == 0)
        return;  // no drive behind it (a loop device): unmounted is all there is
    const std::string drivePath = drive;
    int canPowerOff = 0;
    if (sd.getTrivial(bus.bus(), service, drivePath.c_str(), "org.freedesktop.UDisks2.Drive", "CanPowerOff",
                      bus.error(), 'b', &canPowerOff) < 0 ||
        !canPowerOff)
        return;
    sd.call(bus.bus(), service, drivePath.c_str(), "org.freedesktop.UDisks2.Drive", "PowerOff", bus.error(), nullptr,
            "a{sv}", 0);
}

}  // namespace

Result<void> ejectCard(const std::string& folder)
{
    const std::string path = resolvedPath(folder);
    const std::vector<Mount> mounts = parseMountInfo(textOrEmpty("/proc/self/mountinfo"));
    const Mount* mount = mountHolding(mounts, path);
    if (!mount || mount->device.compare(0, 2, "0:") == 0 || mount->point == "/")
        return Failure{notACard()};
    const std::string node = deviceNode(mount->device);
    if (node.empty())
        return Failure{notACard()};

    const SdBus* sd = sdBus();
    if (!sd)
        return Failure{noService()};
    Connection bus(*sd);
    if (!bus)
        return Failure{noService()};

    Result<std::string> block = blockObject(bus, node);
    if (!block)
        return Failure{block.reason()};
    if (block->empty())
        return Failure{notACard()};

    if (sd->call(bus.bus(), service, block->c_str(), "org.freedesktop.UDisks2.Filesystem", "Unmount", bus.error(),
                 nullptr, "a{sv}", 0) < 0) {
        const sd_bus_error& error = bus.lastError();
        if (named(error, "org.freedesktop.UDisks2.Error.DeviceBusy"))
            return Failure{busy(programsUsing(mount->point))};
        if (named(error, "org.freedesktop.UDisks2.Error.NotAuthorized"))
            return Failure{notPermitted()};
        if (serviceMissing(error))
            return Failure{noService()};
        // Unmounted already (by a file manager, say): the drive can still go off.
        if (!named(error, "org.freedesktop.UDisks2.Error.NotMounted"))
            return Failure{reasonOf(error)};
    }
    powerOff(bus, *block);
    return {};
}

}  // namespace platform
