// The card read through its block device with O_DIRECT: every read reaches the
// card, so a card that dropped a write of its folder or FAT shows it here
// though the system's cache holds what was written. Only the top folder is
// looked at (the inode both Linux drivers number 1), where the recorder looks.
#include "platform/linux/cardMedium.h"
#include "platform/linux/uniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const std::uint64_t folderLimit = 4u << 20;  // a top folder of far more files than a card holds

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
std::uint32_t le32(const unsigned char* p) { return le16(p) | std::uint32_t(le16(p + 2)) << 16; }
std::uint64_t le64(const unsigned char* p) { return le32(p) | std::uint64_t(le32(p + 4)) << 32; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// A name of UTF-16 units as bytes, each unit outside ASCII as one byte that no
// name compared here has.
void appendUnit(std::string& name, std::uint32_t unit) { name += unit < 0x80 ? char(unit) : '\x7f'; }

// Reads of any offset and length, aligned for O_DIRECT (4096 covers every
// card's sector).
class Device {
public:
    explicit Device(int fd) : fd_(fd) {}
    // False on a read error, or short of the device's end.
    bool read(std::uint64_t offset, std::size_t length, std::string& out) const
    {
        const std::uint64_t block = 4096;
        const std::uint64_t start = offset / block * block;
        const std::uint64_t end = (offset + length + block - 1) / block * block;
        const std::size_t span = std::size_t(end - start);
        const std::unique_ptr<char, void (*)(void*)> buffer(static_cast<char*>(std::aligned_alloc(block, span)),
                                                            std::free);
        if (!buffer)
            return false;
        for (std::size_t got = 0; got < span;) {
            const ssize_t n = pread(fd_, buffer.get() + got, span - got, off_t(start + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += std::size_t(n);
        }
        out.assign(buffer.get() + (offset - start), length);
        return true;
    }

private:
    int fd_;
};

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// A file's place as an entry gives it.
struct Entry {
    std::uint32_t cluster = 0;
    std::uint64_t size = 0;
    bool contiguous = false;  // exFAT's NoFatChain
};

// The geometry both kinds share, and how to follow a chain.
struct Volume {
    const Device* device;
    std::uint64_t clusterBytes = 0;
    std::uint64_t heap = 0;  // the byte offset of cluster 2
    std::uint64_t fat = 0;   // the byte offset of the first FAT
    std::uint32_t clusters = 0;
    int fatBits = 32;  // 12, 16, 32 (exFAT's FAT has 32-bit entries)

    bool valid(std::uint32_t cluster) const { return cluster >= 2 && cluster < clusters + 2; }
    std::uint64_t at(std::uint32_t cluster) const { return heap + std::uint64_t(cluster - 2) * clusterBytes; }

    // The FAT's entry for cluster, as it is (12 and 16 bits widened).
    bool entry(std::uint32_t cluster, std::uint32_t& value) const
    {
        std::string raw;
        const std::uint64_t offset = fatBits == 12 ? cluster + cluster / 2 : std::uint64_t(cluster) * (fatBits / 8);
        if (!device->read(fat + offset, 4, raw))
            return false;
        value = fatBits == 16 ? le16(bytesOf(raw)) : le32(bytesOf(raw));
        if (fatBits == 12)
            value = (cluster & 1 ? value >> 4 : value) & 0xFFF;
        if (fatBits == 32)
            value &= 0x0FFFFFFF;  // exFAT's end mark 0xFFFFFFFF stays one
        return true;
    }
    bool endMark(std::uint32_t value) const
    {
        return value >= (fatBits == 12 ? 0xFF8u : fatBits == 16 ? 0xFFF8u : 0x0FFFFFF8u);
    }

    // The bytes of a chain from first, limit of them (a folder: up to limit,
    // to the chain's end). broken when the chain leads outside the card, ends
    // short of limit for a file, or its last cluster is not marked as the
    // end in the FAT (a FAT that lost its write shows it as free).
    bool chain(std::uint32_t first, bool contiguous, std::uint64_t limit, bool isFile, std::string& out,
               bool& broken, std::vector<std::uint32_t>* used = nullptr) const
    {
        out.clear();
        broken = false;
        std::uint32_t cluster = first;
        for (;;) {
            if (!valid(cluster)) {
                broken = true;
                return true;
            }
            if (used)
                used->push_back(cluster);
            std::string part;
            const std::size_t length = std::size_t(std::min<std::uint64_t>(clusterBytes, limit - out.size()));
            if (!device->read(at(cluster), length, part))
                return false;
            out += part;
            std::uint32_t value = 0;
            if (contiguous) {
                if (out.size() >= limit)
                    return true;
                ++cluster;
                continue;
            }
            if (!entry(cluster, value))
                return false;
            if (endMark(value))
                return true;
            if (out.size() >= limit) {
                broken = isFile;  // a file longer than its size says
                return true;
            }
            cluster = value;
        }
    }
};

// Whether exFAT's allocation bitmap, found in the top folder's bytes, marks
// every cluster of used as in use.
bool allocated(const Volume& volume, const std::string& folder, const std::vector<std::uint32_t>& used)
{
    for (std::size_t at = 0; at + 32 <= folder.size(); at += 32) {
        const unsigned char* e = bytesOf(folder) + at;
        if (e[0] == 0)
            break;
        if (e[0] != 0x81 || (e[1] & 1))  // the first FAT's bitmap
            continue;
        std::string bitmap;
        bool broken = false;
        const std::uint64_t length = le64(e + 24);
        if (length > folderLimit || !volume.chain(le32(e + 20), true, length, true, bitmap, broken) || broken)
            return false;
        for (std::uint32_t cluster : used) {
            const std::uint32_t bit = cluster - 2;
            if (bit / 8 >= bitmap.size() || !(bytesOf(bitmap)[bit / 8] & (1u << (bit % 8))))
                return false;
        }
        return true;
    }
    return false;
}

// The entries named name in a FAT folder's bytes: a long name whose checksum
// matches its short entry, or else the short name.
void fatEntries(const std::string& folder, const std::string& name, int fatBits, std::vector<Entry>& found)
{
    std::string longName;
    int checksum = -1;
    for (std::size_t at = 0; at + 32 <= folder.size(); at += 32) {
        const unsigned char* e = bytesOf(folder) + at;
        if (e[0] == 0)
            break;
        if (e[0] == 0xE5) {
            checksum = -1;
            continue;
        }
        if ((e[11] & 0x3F) == 0x0F) {  // a piece of a long name, the last piece first
            if (e[0] & 0x40) {
                longName.clear();
                checksum = e[13];
            }
            std::string piece;
            static const int units[] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
            for (int offset : units) {
                const std::uint32_t unit = le16(e + offset);
                if (unit == 0 || unit == 0xFFFF)
                    break;
                appendUnit(piece, unit);
            }
            longName = piece + longName;
            continue;
        }
        if (e[11] & 0x18) {  // a folder or the volume's label
            checksum = -1;
            continue;
        }
        unsigned char sum = 0;
        for (int i = 0; i < 11; ++i)
            sum = (unsigned char)(((sum & 1) << 7) + (sum >> 1) + e[i]);
        std::string entryName;
        if (checksum == sum)
            entryName = longName;
        else {
            std::string base(reinterpret_cast<const char*>(e), 8), extension(reinterpret_cast<const char*>(e) + 8, 3);
            base.erase(base.find_last_not_of(' ') + 1);
            extension.erase(extension.find_last_not_of(' ') + 1);
            entryName = extension.empty() ? base : base + "." + extension;
            if (!entryName.empty() && entryName[0] == '\x05')
                entryName[0] = '\xE5';
        }
        checksum = -1;
        if (!sameName(entryName, name))
            continue;
        Entry entry;
        entry.cluster = le16(e + 26) | (fatBits == 32 ? le16(e + 20) << 16 : 0);
        entry.size = le32(e + 28);
        found.push_back(entry);
    }
}

// The valid entry sets named name in an exFAT folder's bytes; a set whose
// checksum fails counts as differing too.
void exfatEntries(const std::string& folder, const std::string& name, std::vector<Entry>& found, bool& broken)
{
    for (std::size_t at = 0; at + 32 <= folder.size(); at += 32) {
        const unsigned char* e = bytesOf(folder) + at;
        if (e[0] == 0)
            break;
        if (e[0] != 0x85)
            continue;
        const std::size_t secondaries = e[1];
        if (secondaries < 2 || at + (secondaries + 1) * 32 > folder.size())
            continue;
        const unsigned char* stream = e + 32;
        if (stream[0] != 0xC0)
            continue;
        std::string entryName;
        const std::size_t length = stream[3];
        for (std::size_t i = 2; i <= secondaries && entryName.size() < length; ++i) {
            const unsigned char* part = e + 32 * i;
            if (part[0] != 0xC1)
                break;
            for (int unit = 0; unit < 15 && entryName.size() < length; ++unit)
                appendUnit(entryName, le16(part + 2 + 2 * unit));
        }
        if (!sameName(entryName, name))
            continue;
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < (secondaries + 1) * 32; ++i)
            if (i != 2 && i != 3)
                sum = (((sum & 1) ? 0x8000 : 0) + (sum >> 1) + e[i]) & 0xFFFF;
        if (sum != le16(e + 2)) {
            broken = true;
            continue;
        }
        Entry entry;
        entry.cluster = le32(stream + 20);
        entry.size = le64(stream + 24);
        entry.contiguous = stream[1] & 2;
        if (le64(stream + 8) < entry.size)
            broken = true;  // a valid length short of the size reads as zeros
        else
            found.push_back(entry);
    }
}

MediumCheck check(const Device& device, const std::string& name, const std::string& bytes)
{
    std::string boot;
    if (!device.read(0, 512, boot))
        return MediumCheck::readError;
    const unsigned char* b = bytesOf(boot);
    Volume volume;
    volume.device = &device;
    std::string folder;
    std::vector<Entry> found;
    bool broken = false;
    const bool exfat = std::memcmp(b + 3, "EXFAT   ", 8) == 0;
    if (exfat) {
        const std::uint64_t sector = std::uint64_t(1) << b[108];
        volume.clusterBytes = sector << b[109];
        volume.fat = le32(b + 80) * sector;
        volume.heap = le32(b + 88) * sector;
        volume.clusters = le32(b + 92);
        if (!volume.chain(le32(b + 96), false, folderLimit, false, folder, broken))
            return MediumCheck::readError;
        exfatEntries(folder, name, found, broken);
    } else {
        const std::uint32_t sector = le16(b + 11), perCluster = b[13], reserved = le16(b + 14), fats = b[16];
        const std::uint32_t rootEntries = le16(b + 17);
        const std::uint32_t fatSectors = le16(b + 22) ? le16(b + 22) : le32(b + 36);
        const std::uint32_t total = le16(b + 19) ? le16(b + 19) : le32(b + 32);
        if (b[510] != 0x55 || b[511] != 0xAA || sector < 512 || sector > 4096 || perCluster == 0 || fats == 0)
            return MediumCheck::unreadable;  // no FAT this reader knows
        const std::uint32_t rootSectors = (rootEntries * 32 + sector - 1) / sector;
        const std::uint32_t dataStart = reserved + fats * fatSectors + rootSectors;
        if (total <= dataStart)
            return MediumCheck::unreadable;
        volume.clusterBytes = std::uint64_t(sector) * perCluster;
        volume.fat = std::uint64_t(reserved) * sector;
        volume.heap = std::uint64_t(dataStart) * sector;
        volume.clusters = (total - dataStart) / perCluster;
        volume.fatBits = volume.clusters < 4085 ? 12 : volume.clusters < 65525 ? 16 : 32;
        if (volume.fatBits == 32) {
            if (!volume.chain(le32(b + 44), false, folderLimit, false, folder, broken))
                return MediumCheck::readError;
        } else if (!device.read(std::uint64_t(reserved + fats * fatSectors) * sector, rootEntries * 32, folder))
            return MediumCheck::readError;
        fatEntries(folder, name, volume.fatBits, found);
    }
    if (broken || found.size() != 1 || found[0].size != bytes.size())
        return MediumCheck::differs;
    if (bytes.empty())
        return MediumCheck::holds;
    std::string held;
    std::vector<std::uint32_t> used;
    if (!volume.chain(found[0].cluster, found[0].contiguous, bytes.size(), true, held, broken, &used))
        return MediumCheck::readError;
    if (broken || held != bytes)
        return MediumCheck::differs;
    return exfat && !allocated(volume, folder, used) ? MediumCheck::differs : MediumCheck::holds;
}

std::string deviceNumber(dev_t device)
{
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

// The /dev node of a block device, by the name sysfs gives it.
std::string deviceNode(dev_t device)
{
    UniqueFd uevent(open(("/sys/dev/block/" + deviceNumber(device) + "/uevent").c_str(), O_RDONLY | O_CLOEXEC));
    if (!uevent)
        return {};
    char text[1024];
    const ssize_t n = read(uevent.get(), text, sizeof text - 1);
    if (n <= 0)
        return {};
    text[n] = '\0';
    const char* name = std::strstr(text, "DEVNAME=");
    if (!name)
        return {};
    name += std::strlen("DEVNAME=");
    return "/dev/" + std::string(name, std::strcspn(name, "\n"));
}

}  // namespace

MediumCheck cardHolds(int folder, const std::string& name, const std::string& bytes)
{
    struct stat info;
    if (fstat(folder, &info) != 0 || info.st_ino != 1)
        return MediumCheck::unreadable;
    const std::string node = deviceNode(info.st_dev);
    if (node.empty())
        return MediumCheck::unreadable;
    UniqueFd fd(open(node.c_str(), O_RDONLY | O_DIRECT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    if (!fd || fstat(fd.get(), &opened) != 0 || !S_ISBLK(opened.st_mode) || opened.st_rdev != info.st_dev)
        return MediumCheck::unreadable;
    return deviceHolds(fd.get(), name, bytes);
}

MediumCheck deviceHolds(int device, const std::string& name, const std::string& bytes)
{
    return check(Device(device), name, bytes);
}

bool stillMounted(int fd)
{
    struct stat info;
    UniqueFd table(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    if (fstat(fd, &info) != 0 || !table)
        return true;
    std::string text;
    char buffer[8192];
    for (ssize_t n; (n = read(table.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return true;
        }
        text.append(buffer, std::size_t(n));
    }
    // Each line: mount id, parent id, major:minor, ...
    const std::string wanted = " " + deviceNumber(info.st_dev) + " ";
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t end = text.find('\n', line);
        const std::string entry = text.substr(line, end == std::string::npos ? std::string::npos : end - line);
        const std::size_t first = entry.find(' ');
        const std::size_t second = first == std::string::npos ? first : entry.find(' ', first + 1);
        if (second != std::string::npos && entry.compare(second, wanted.size(), wanted) == 0)
            return true;
        if (end == std::string::npos)
            break;
        line = end + 1;
    }
    return false;
}

}  // namespace platform
