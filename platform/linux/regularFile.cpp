// A file's kind is checked with stat before anything opens it, so a device,
// pipe or folder is never opened for reading. In a folder that ignores case
// the file is taken by the name its entry has, as listed.
//
// A replace works relative to one descriptor of the folder, opened once without
// following a link, so no step lands in another folder should the folder's name
// change meanwhile. It writes a new hidden file beside the old one, syncs it and
// renames it over the old name: until the rename the name holds the old bytes.
// After the rename the moved file and the folder are synced again, and a FAT or
// exFAT card as a whole: on vfat the folder's sync does not write the moved
// entry, so a card pulled right after would hold an empty or broken file. A
// failure there is reported as one, although the name may hold either line.
#include "platform/regularFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const char notRegular[] = "Not a regular file";
const std::size_t temporaryLetters = 6;

bool failed(std::string* failure, const char* text)
{
    if (failure)
        *failure = text;
    return false;
}

bool failedWith(std::string* failure, int error)
{
    return failed(failure, std::strerror(error));
}

// Writes all of bytes at offset; false with errno set otherwise.
bool writeAll(int fd, const std::string& bytes, off_t offset)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = pwrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(written);
    }
    return true;
}

// Closes fd; false with error set when it fails.
bool closed(int fd, int& error)
{
    if (close(fd) == 0)
        return true;
    error = errno;
    return false;
}

// Where the folder takes no new file: the existing file, opened for writing
// as target, is overwritten and cut to length, then synced. Closes target.
bool rewriteInPlace(int target, const std::string& bytes, std::string* failure)
{
    const bool written =
        writeAll(target, bytes, 0) && ftruncate(target, off_t(bytes.size())) == 0 && fsync(target) == 0;
    int error = errno;
    return (closed(target, error) && written) || failedWith(failure, error);
}

// A file-size limit that the line crosses makes the write fail with EFBIG
// ("File too large") instead of ending the program. Set on every replace, so
// that no later change of the signal's handling brings the ending back.
void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool sameWithoutCase(const std::string& a, const char* b)
{
    const std::size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The temporary files of base are "." base "." and six letters or digits.
bool isTemporaryOf(const char* entry, const std::string& base)
{
    const std::size_t length = std::strlen(entry);
    if (length != base.size() + 2 + temporaryLetters || entry[0] != '.' ||
        base.compare(0, base.size(), entry + 1, base.size()) != 0 || entry[base.size() + 1] != '.')
        return false;
    for (std::size_t i = base.size() + 2; i < length; ++i)
        if (!isLetterOrDigit(entry[i]))
            return false;
    return true;
}

std::string temporaryName(const std::string& base, unsigned attempt)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[temporaryLetters];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        timespec now = {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long seed = (unsigned long long)now.tv_nsec ^ ((unsigned long long)getpid() << 32) ^ attempt;
        for (unsigned char& r : random) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            r = (unsigned char)(seed >> 33);
        }
    }
    std::string name = "." + base + ".";
    for (unsigned char r : random)
        name += letters[r % (sizeof letters - 1)];
    return name;
}

// The cards' own file systems, FAT and exFAT.
bool onFatCard(int folder)
{
    struct statfs fileSystem;
    return fstatfs(folder, &fileSystem) == 0 &&
           (fileSystem.f_type == MSDOS_SUPER_MAGIC || fileSystem.f_type == EXFAT_SUPER_MAGIC);
}

bool ignoresCase(int folder)
{
    if (onFatCard(folder))
        return true;
    int flags = 0;  // a folder of its own that ignores case, as ext4 and f2fs have them
    return ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL);
}

// What one look through the folder finds for base.
struct Listing {
    std::string name;  // the name of base's entry
    std::vector<std::string> leftovers;  // temporary files of base
};

// The name is base, but in a folder that ignores case it is the name that the
// entry has there ("TIME.TXT"). It is found by listing, never by looking base up:
// the system keeps the name of the first look-up, and a rename onto the entry
// writes that name to the card. A folder this user may not list gives base and
// no leftovers.
Listing listFolder(int folder, const std::string& base, bool wantLeftovers)
{
    Listing listing{base, {}};
    const bool caseless = ignoresCase(folder);
    if (!caseless && !wantLeftovers)
        return listing;
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return listing;
    DIR* entries = fdopendir(listed);
    if (!entries) {
        close(listed);
        return listing;
    }
    bool exact = false;
    while (const dirent* entry = readdir(entries)) {
        if (wantLeftovers && isTemporaryOf(entry->d_name, base))
            listing.leftovers.push_back(entry->d_name);
        else if (caseless && !exact && sameWithoutCase(base, entry->d_name)) {
            listing.name = entry->d_name;
            exact = listing.name == base;
        }
    }
    closedir(entries);
    return listing;
}

// Temporary files that an interrupted replace left behind: they may hold a
// line that never took the name's place.
void removeLeftovers(int folder, const std::vector<std::string>& leftovers)
{
    for (const std::string& leftover : leftovers) {
        struct stat info;
        if (fstatat(folder, leftover.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode))
            unlinkat(folder, leftover.c_str(), 0);
    }
}

// The folder part of path, and the file's name in it.
void splitPath(const char* path, std::string& folder, std::string& base)
{
    const std::string whole = path;
    const std::size_t slash = whole.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    base = slash == std::string::npos ? whole : whole.substr(slash + 1);
}

// Makes the rename itself durable. File systems that do not sync folders, and
// a folder this user may change but not list (held by an O_PATH descriptor),
// leave nothing to do.
bool syncFolder(int folder, bool listable, std::string* failure)
{
    if (!listable)
        return true;
    if (fsync(folder) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return failedWith(failure, errno);
    // FAT and exFAT order no metadata: whatever the replace left in the cache
    // (the freed clusters, the temporary entry's removal) goes out as well.
    if (onFatCard(folder) && syncfs(folder) != 0)
        return failedWith(failure, errno);
    return true;
}

// The folder that every step works in. One this user may change but not list
// is held by an O_PATH descriptor (listable false): enough for the steps, not
// for the folder's sync.
int openFolder(const std::string& name, int flags, bool& listable)
{
    listable = true;
    const int folder = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (folder >= 0 || errno != EACCES)
        return folder;
    listable = false;
    return open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
}

}  // namespace

bool readRegularFile(const char* path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    std::string folderName, base;
    splitPath(path, folderName, base);
    if (base.empty())
        return false;
    bool listable = true;
    const int folder = openFolder(folderName, 0, listable);
    if (folder < 0)
        return false;
    const std::string name = listFolder(folder, base, false).name;
    struct stat named;
    int fd = -1;
    // Non-blocking, should a pipe have taken the name since.
    if (fstatat(folder, name.c_str(), &named, 0) == 0 && S_ISREG(named.st_mode))
        fd = openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    close(folder);
    if (fd < 0)
        return false;
    struct stat opened;
    bool readable = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    std::string buffer(limit, '\0');
    std::size_t got = 0;
    while (readable && got < limit) {
        const ssize_t n = read(fd, &buffer[got], limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            readable = n == 0;
            break;
        }
        got += std::size_t(n);
    }
    close(fd);
    if (!readable)
        return false;
    buffer.resize(got);
    bytes.swap(buffer);
    return true;
}

namespace {

// The replace within the open folder; base is the file's name there.
bool replaceIn(int folder, bool listable, const std::string& base, const std::string& bytes, std::string* failure)
{
    const Listing listing = listFolder(folder, base, listable);
    const std::string& name = listing.name;
    struct stat existing;
    int target = -1;  // an existing regular file, opened for writing: proof that it may be written
    if (fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failedWith(failure, EISDIR);
        if (S_ISREG(existing.st_mode)) {
            // Root passes every permission check: a file marked read-only (FAT's
            // read-only attribute shows as no write bit) is refused for every user.
            if ((existing.st_mode & 0222) == 0)
                return failedWith(failure, EACCES);
            target = openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (target < 0)
                return failedWith(failure, errno);
            if (fstat(target, &existing) != 0 || !S_ISREG(existing.st_mode)) {
                close(target);
                return failed(failure, notRegular);
            }
        } else if (!S_ISLNK(existing.st_mode)) {
            return failed(failure, notRegular);  // a pipe, device or socket is never opened
        }
    } else if (errno != ENOENT) {
        return failedWith(failure, errno);
    }
    const bool replacesFile = target >= 0;
    removeLeftovers(folder, listing.leftovers);
    // FAT's hidden, system and archive attributes, to be given to the new file.
    __u32 attributes = 0;
    const bool fatAttributes = replacesFile && ioctl(target, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0;

    std::string temporary;
    int fd = -1;
    int error = EEXIST;
    for (unsigned attempt = 0; fd < 0 && error == EEXIST && attempt < 100; ++attempt) {
        temporary = temporaryName(base, attempt);
        // A new file gets what the umask (or the folder's default ACL) leaves of 0666.
        fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    replacesFile ? 0600 : 0666);
        error = fd < 0 ? errno : 0;
    }
    if (fd < 0) {
        if (replacesFile && (error == EACCES || error == EPERM))
            return rewriteInPlace(target, bytes, failure);
        if (replacesFile)
            close(target);
        return failedWith(failure, error);
    }
    if (replacesFile)
        close(target);

    // The old file's owner and mode are kept where the file system allows; a
    // card's file system may refuse either.
    struct stat made;
    if (replacesFile && fstat(fd, &made) == 0) {
        if (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid)
            (void)!fchown(fd, existing.st_uid, existing.st_gid);
        if ((made.st_mode & 07777) != (existing.st_mode & 07777))
            (void)!fchmod(fd, existing.st_mode & 07777);
    }

    bool done = writeAll(fd, bytes, 0);
    error = errno;
    if (done && fatAttributes) {
        __u32 kept = attributes & (ATTR_HIDDEN | ATTR_SYS | ATTR_ARCH);
        (void)!ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &kept);
    }
    if (done && fsync(fd) != 0) {
        done = false;
        error = errno;
    }
    if (done && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        close(fd);
        unlinkat(folder, temporary.c_str(), 0);
        return failedWith(failure, error);
    }
    // From here on the name may hold either line until the syncs are through.
    done = fsync(fd) == 0;
    error = errno;
    if (!closed(fd, error) || !done)
        return failedWith(failure, error);
    return syncFolder(folder, listable, failure);
}

}  // namespace

bool replaceRegularFile(const char* path, const std::string& bytes, std::string* failure)
{
    ignoreFileSizeSignal();
    std::string folderName, base;
    splitPath(path, folderName, base);
    if (base.empty())
        return failedWith(failure, EISDIR);

    bool listable = true;
    const int folder = openFolder(folderName, O_NOFOLLOW, listable);
    if (folder < 0)
        return failedWith(failure, errno == ELOOP ? ENOTDIR : errno);
    const bool replaced = replaceIn(folder, listable, base, bytes, failure);
    close(folder);
    return replaced;
}

}  // namespace platform
