// A file's kind is checked with stat before anything opens it, so a device,
// pipe or folder is never opened for reading. In a folder that ignores case
// the file is taken by the name its entry has, as listed.
//
// A replace works relative to one descriptor of the folder, opened once without
// following a link, so no step lands in another folder should the folder's name
// change meanwhile. Its steps, in order:
//   openExisting     the old file, opened for writing (the proof that it may be
//                    written) and held open to the end;
//   createTemporary  a new hidden file beside it, locked while the replace works;
//   writeTemporary   the bytes, synced;
//   commit           the rename over the old name: until then the name holds
//                    the old bytes;
//   syncCommitted    the moved file, the folder, and a FAT or exFAT card as a
//                    whole (on vfat the folder's sync does not write the moved
//                    entry);
//   verify           the file read back from the medium and compared.
//
// Why a card pulled at any moment holds one whole line:
// - ext4 and the like order the rename after the synced data themselves.
// - FAT (FAT12/16/32) and exFAT free a replaced file's clusters only when its
//   last user lets go of it. Were the old file closed before the rename, the
//   rename would free its clusters at once, and vfat mounted with `flush` (as
//   desktops mount cards) writes that freed cluster to the card before the
//   entry points at the new one: pulled then, a reader other than Linux's
//   driver, and fsck's repair, find time.txt empty. Held open, the old file
//   keeps its clusters until the new entry and the new data are synced; only
//   then is it closed and its clusters freed. Pulled in between, the card has
//   a cluster in use by no file, which fsck reclaims; time.txt holds the new
//   line.
// - exFAT mounted `sync` (or `dirsync`) is the exception: it writes each step
//   of the rename as it happens, and the driver rewrites the moved entry under
//   the new name before it removes the old entry, so for a moment the card
//   holds a half-renamed entry or lists time.txt twice (each whole). That
//   happens inside the one rename call; no order of steps out here avoids it.
//   The mounts desktops and root use write the folder's sector once.
// A failure after the rename is reported as one, although the name may hold
// either line.
#include "platform/regularFile.h"
#include "platform/systemWords.h"
#include "platform/textCatalog.h"
#include "platform/linux/uniqueFd.h"
#include "platform/result.h"
#include "platform/temporaryName.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <memory>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const char notRegular[] = trNoop("Not a regular file");
const char notKept[] = trNoop("The card did not keep what was written (it may be worn or counterfeit).");
// A leftover of this program holds a line, far shorter than this.
const off_t leftoverLimit = 4096;
// A temporary file younger than this may belong to a replace that has made it
// but not yet locked it.
const time_t recentSeconds = 10;
// The old bytes that a rewrite in place keeps to put back should it fail.
const off_t restoreLimit = 64 * 1024;

Failure systemFailure(int error) { return Failure{systemWords(error)}; }

bool failed(std::string* failure, const std::string& reason)
{
    if (failure)
        *failure = reason;
    return false;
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

// Reads up to length bytes from the start of a regular file into buffer,
// ending at the first short read (the file's end: a read after it would not be
// aligned for O_DIRECT); the count, or -1 with errno set.
ssize_t readAll(int fd, char* buffer, std::size_t length)
{
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = pread(fd, buffer + got, length - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        const bool end = std::size_t(n) < length - got;
        got += std::size_t(n);
        if (end)
            break;
    }
    return ssize_t(got);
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

std::string temporaryName(const std::string& base, unsigned attempt)
{
    unsigned long long random = 0;
    if (getrandom(&random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        timespec now = {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        random = ((unsigned long long)now.tv_nsec ^ ((unsigned long long)getpid() << 32) ^ attempt) *
                     6364136223846793005ull + 1442695040888963407ull;
    }
    return "." + base + "." + temporarySuffix(random);
}

// The cards' own file systems, FAT and exFAT.
bool onFatCard(int fd)
{
    struct statfs fileSystem;
    return fstatfs(fd, &fileSystem) == 0 &&
           (fileSystem.f_type == MSDOS_SUPER_MAGIC || fileSystem.f_type == EXFAT_SUPER_MAGIC);
}

bool ignoresCase(int folder)
{
    if (onFatCard(folder))
        return true;
    int flags = 0;  // a folder of its own that ignores case, as ext4 and f2fs have them
    return ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL);
}

// The reason for a step that failed with error on the card: a card that went
// away makes later steps fail with other errors (a rename that finds no entry),
// but the file system has recorded the lost writes, and syncfs reports them.
Failure stepFailure(int folder, int error)
{
    if (error != EIO && onFatCard(folder) && syncfs(folder) != 0 && errno == EIO)
        error = EIO;
    return systemFailure(error);
}

// The folder that every step works in. One this user may change but not list
// is held by an O_PATH descriptor (listable false): enough for the steps, not
// for the folder's sync.
struct Folder {
    UniqueFd fd;
    bool listable = true;
};

Result<Folder> openFolder(const std::string& name, int flags)
{
    Folder folder;
    folder.fd.reset(open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
    if (!folder.fd && errno == EACCES) {
        folder.listable = false;
        folder.fd.reset(open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | flags));
    }
    if (!folder.fd)
        return systemFailure(errno == ELOOP && (flags & O_NOFOLLOW) ? ENOTDIR : errno);
    return folder;
}

// The folder part of path, and the file's name in it.
void splitPath(const char* path, std::string& folder, std::string& base)
{
    const std::string whole = path;
    const std::size_t slash = whole.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    base = slash == std::string::npos ? whole : whole.substr(slash + 1);
}

// What one look through the folder finds for base.
struct Listing {
    std::string name;  // the name of base's entry
    std::vector<std::string> temporaries;  // names of base's temporary files, anyone's
};

// The name is base, but in a folder that ignores case it is the name that the
// entry has there ("TIME.TXT"). It is found by listing, never by looking base up:
// the system keeps the name of the first look-up, and a rename onto the entry
// writes that name to the card. A folder this user may not list gives base and
// no temporaries.
Listing listFolder(int folder, const std::string& base, bool wantTemporaries)
{
    Listing listing{base, {}};
    const bool caseless = ignoresCase(folder);
    if (!caseless && !wantTemporaries)
        return listing;
    UniqueFd listed(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listed)
        return listing;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(fdopendir(listed.get()), closedir);
    if (!entries)
        return listing;
    listed.release();  // the listing owns it now
    bool exact = false;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (wantTemporaries && isTemporaryName(name, base))
            listing.temporaries.push_back(name);
        else if (caseless && !exact && sameWithoutCase(base, entry->d_name)) {
            listing.name = name;
            exact = listing.name == base;
        }
    }
    return listing;
}

// A temporary file that an interrupted replace of this user left behind: a
// small regular file with one link, owned by this user, not changed of late
// and locked by no replace at work. Anything else with such a name (a user's
// file, a link, another user's file, a replace in progress) stays.
bool isOwnLeftover(int folder, const std::string& name)
{
    struct stat named;
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return false;  // no device is ever opened
    UniqueFd fd(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (!fd || fstat(fd.get(), &info) != 0)
        return false;
    const time_t now = time(nullptr);
    if (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != geteuid() || info.st_size > leftoverLimit ||
        now - info.st_mtime < recentSeconds)
        return false;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // Still the file that was checked, under that name.
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
           named.st_ino == info.st_ino;
}

// They may hold a line that never took the name's place.
void removeLeftovers(int folder, const std::vector<std::string>& temporaries)
{
    for (const std::string& name : temporaries)
        if (isOwnLeftover(folder, name))
            unlinkat(folder, name.c_str(), 0);
}

// The entry that the replace takes the place of, if any.
struct Existing {
    std::string name;  // as the folder lists it
    bool present = false;
    UniqueFd file;  // a regular file, opened for writing
    struct stat info = {};
};

// A regular file is opened for writing, the proof that it may be written, and
// held open until the end (see above). A link is replaced, not followed; a
// folder, pipe, device or socket is refused without being opened.
Result<Existing> openExisting(int folder, const std::string& name)
{
    Existing existing;
    existing.name = name;
    if (fstatat(folder, name.c_str(), &existing.info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return systemFailure(errno);
        return existing;
    }
    existing.present = true;
    if (S_ISDIR(existing.info.st_mode))
        return systemFailure(EISDIR);
    if (S_ISLNK(existing.info.st_mode))
        return existing;
    if (!S_ISREG(existing.info.st_mode))
        return Failure{notRegular};
    // Root passes every permission check: a file marked read-only (FAT's
    // read-only attribute shows as no write bit) is refused for every user.
    if ((existing.info.st_mode & 0222) == 0)
        return systemFailure(EACCES);
    existing.file.reset(openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!existing.file)
        return systemFailure(errno);
    if (fstat(existing.file.get(), &existing.info) != 0 || !S_ISREG(existing.info.st_mode))
        return Failure{notRegular};
    return existing;
}

struct Temporary {
    std::string name;
    UniqueFd fd;  // read and write: the read-back goes through it too
    int error = 0;  // why none could be made
};

// A new file of a name no other has, locked so that no other replace's
// clean-up takes it. A new file gets what the umask (or the folder's default
// ACL) leaves of 0666; one that replaces a file starts private and gets that
// file's mode.
Temporary createTemporary(int folder, const std::string& base, bool replacesFile)
{
    Temporary temporary;
    temporary.error = EEXIST;
    for (unsigned attempt = 0; !temporary.fd && temporary.error == EEXIST && attempt < 100; ++attempt) {
        temporary.name = temporaryName(base, attempt);
        temporary.fd.reset(openat(folder, temporary.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  replacesFile ? 0600 : 0666));
        temporary.error = temporary.fd ? 0 : errno;
    }
    if (temporary.fd)
        (void)flock(temporary.fd.get(), LOCK_EX | LOCK_NB);  // new, so no one else holds it
    return temporary;
}

// The old file's owner and mode, where the file system allows (a card's may
// refuse either), and FAT's hidden, system and archive attributes.
void keepWhatTheOldFileHad(int fd, const Existing& existing)
{
    if (!existing.file)
        return;
    struct stat made;
    if (fstat(fd, &made) == 0) {
        if (made.st_uid != existing.info.st_uid || made.st_gid != existing.info.st_gid)
            (void)!fchown(fd, existing.info.st_uid, existing.info.st_gid);
        if ((made.st_mode & 07777) != (existing.info.st_mode & 07777))
            (void)!fchmod(fd, existing.info.st_mode & 07777);
    }
    __u32 attributes = 0;
    if (ioctl(existing.file.get(), FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0) {
        __u32 kept = attributes & (ATTR_HIDDEN | ATTR_SYS | ATTR_ARCH);
        (void)!ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &kept);
    }
}

Result<void> writeTemporary(int folder, int fd, const std::string& bytes)
{
    if (!writeAll(fd, bytes, 0) || fsync(fd) != 0)
        return stepFailure(folder, errno);
    return {};
}

Result<void> commit(int folder, const std::string& temporary, const std::string& name)
{
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        return stepFailure(folder, errno);
    return {};
}

// Makes the rename durable. A folder this user may change but not list (held
// by an O_PATH descriptor) cannot be synced itself: the file system is, through
// the file. FAT and exFAT order no metadata, so whatever the replace left in
// the cache (the new entry, the temporary entry's removal) goes out as well.
Result<void> syncCommitted(const Folder& folder, int fd)
{
    if (fsync(fd) != 0)
        return stepFailure(folder.fd.get(), errno);
    if (folder.listable && fsync(folder.fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return stepFailure(folder.fd.get(), errno);
    if ((!folder.listable || onFatCard(fd)) && syncfs(fd) != 0)
        return stepFailure(folder.fd.get(), errno);
    return {};
}

// The file read back from the medium, not the page cache, and compared byte
// for byte: a card that drops writes in silence still holds what was there.
// O_DIRECT where the file system takes it, else the cached pages (clean after
// the syncs) dropped and read afresh; a file system with nothing under its
// cache (tmpfs) gives its cache.
Result<void> verify(int fd, const std::string& bytes)
{
    const std::size_t block = 4096;  // a multiple of any card's sector
    const std::size_t length = (bytes.size() / block + 1) * block;
    const std::unique_ptr<char, void (*)(void*)> buffer(static_cast<char*>(std::aligned_alloc(block, length)),
                                                        std::free);
    if (!buffer)
        return systemFailure(ENOMEM);
    const int flags = fcntl(fd, F_GETFL);
    ssize_t got = -1;
    if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_DIRECT) == 0) {
        got = readAll(fd, buffer.get(), length);
        (void)fcntl(fd, F_SETFL, flags);
    }
    if (got < 0) {
        (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        got = readAll(fd, buffer.get(), length);
    }
    if (got < 0)
        return systemFailure(errno);
    if (std::size_t(got) != bytes.size() || std::memcmp(buffer.get(), bytes.data(), bytes.size()) != 0)
        return Failure{notKept};
    return {};
}

// Writes bytes over the file's start and cuts it to their length where it was
// longer, then syncs.
bool overwrite(int fd, const std::string& bytes, off_t size)
{
    return writeAll(fd, bytes, 0) && (off_t(bytes.size()) >= size || ftruncate(fd, off_t(bytes.size())) == 0) &&
           fsync(fd) == 0;
}

// Where the folder takes no new file: the existing file is rewritten in place.
// Its old bytes are kept first, and put back should a step fail, so the file
// holds the old line or the whole new one; one too large to keep is refused.
Result<void> rewriteInPlace(int folder, const Existing& existing, const std::string& bytes)
{
    if (existing.info.st_size > restoreLimit)
        return systemFailure(EFBIG);
    UniqueFd reader(openat(folder, existing.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (!reader)
        return systemFailure(errno);
    if (fstat(reader.get(), &info) != 0 || info.st_ino != existing.info.st_ino || info.st_dev != existing.info.st_dev)
        return Failure{notRegular};
    std::string old(std::size_t(info.st_size), '\0');
    const ssize_t got = readAll(reader.get(), &old[0], old.size());
    if (got < 0)
        return systemFailure(errno);
    old.resize(std::size_t(got));
    const int target = existing.file.get();
    if (!overwrite(target, bytes, off_t(old.size()))) {
        const Failure failure = stepFailure(folder, errno);
        struct stat now;
        const off_t size = fstat(target, &now) == 0 ? now.st_size : off_t(bytes.size());
        (void)overwrite(target, old, size);
        return failure;
    }
    return verify(reader.get(), bytes);
}

// The replace within the open folder; base is the file's name there.
Result<void> replaceIn(const Folder& folder, const std::string& base, const std::string& bytes)
{
    const int at = folder.fd.get();
    const Listing listing = listFolder(at, base, folder.listable);
    Result<Existing> existing = openExisting(at, listing.name);
    if (!existing)
        return Failure{existing.reason()};
    removeLeftovers(at, listing.temporaries);

    Temporary temporary = createTemporary(at, base, bool(existing->file));
    if (!temporary.fd) {
        if (existing->file && (temporary.error == EACCES || temporary.error == EPERM))
            return rewriteInPlace(at, *existing, bytes);
        return systemFailure(temporary.error);
    }
    const int fd = temporary.fd.get();
    keepWhatTheOldFileHad(fd, *existing);
    Result<void> step = writeTemporary(at, fd, bytes);
    if (step)
        step = commit(at, temporary.name, existing->name);
    if (!step) {
        unlinkat(at, temporary.name.c_str(), 0);
        return step;
    }
    // From here on the name may hold either line until the syncs are through.
    step = syncCommitted(folder, fd);
    if (step)
        step = verify(fd, bytes);
    // Only now may the old file's clusters be freed; on a card that is written
    // too, so that the card is left as fsck wants it. The line is on the card
    // already: a failure here changes nothing of it.
    existing->file.reset();
    if (step && onFatCard(fd))
        (void)syncfs(fd);
    return step;
}

}  // namespace

bool readRegularFile(const char* path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    std::string folderName, base;
    splitPath(path, folderName, base);
    if (base.empty())
        return false;
    const Result<Folder> folder = openFolder(folderName, 0);
    if (!folder)
        return false;
    const std::string name = listFolder(folder->fd.get(), base, false).name;
    struct stat named;
    UniqueFd fd;
    // Non-blocking, should a pipe have taken the name since.
    if (fstatat(folder->fd.get(), name.c_str(), &named, 0) == 0 && S_ISREG(named.st_mode))
        fd.reset(openat(folder->fd.get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    if (!fd || fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    std::string buffer(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = read(fd.get(), &buffer[got], limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    buffer.resize(got);
    bytes.swap(buffer);
    return true;
}

bool replaceRegularFile(const char* path, const std::string& bytes, std::string* failure)
{
    ignoreFileSizeSignal();
    std::string folderName, base;
    splitPath(path, folderName, base);
    if (base.empty())
        return failed(failure, systemWords(EISDIR));
    const Result<Folder> folder = openFolder(folderName, O_NOFOLLOW);
    if (!folder)
        return failed(failure, folder.reason());
    const Result<void> replaced = replaceIn(*folder, base, bytes);
    return replaced || failed(failure, replaced.reason());
}

}  // namespace platform
