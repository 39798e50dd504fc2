// A file's kind is checked with stat before anything opens it, so a device,
// pipe or folder is never opened for reading. In a folder that ignores case
// the file is taken by the name its entry has, as listed.
//
// A replace works relative to one descriptor of the folder, opened once without
// following a link, so no step lands in another folder should the folder's name
// change meanwhile. Its steps, in order:
//   openFolder       the folder, once, not through a link;
//   listFolder       the file's name as the folder lists it (its case where
//                    the folder ignores case) and the temporaries left there;
//   openExisting     the old file, checked as writable, opened for reading and
//                    held open to the end;
//   removeLeftovers  the temporaries an interrupted replace of ours left;
// on a FAT or exFAT card where the old file has the new bytes' length, or where
// the folder takes no new file but the old file may be written:
//   rewriteInPlace   the old bytes kept, the new ones written over them, synced
//                    and read back; the old ones put back and read back should
//                    any of that fail;
// elsewhere:
//   createTemporary  a new hidden file beside it, locked while the replace works;
//   keepWhatTheOldFileHad  the old file's permissions and FAT attributes;
//   writeTemporary   the bytes, synced;
//   verifyData       read back before the rename, so that a card that lost
//                    them keeps the old line under the name;
//   commit           the rename over the old name: until then the name holds
//                    the old bytes;
//   syncCommitted    the folder, the moved file, and a FAT or exFAT card as a
//                    whole;
//   verify           the file read back from the medium and compared, and on a
//                    card whose device may be read, the card's folder entry
//                    and FAT read from it; the card still mounted;
//   and last the old file let go, its clusters freed, and a card synced again.
//
// Why a card pulled at any moment holds one whole line:
// - ext4 and the like order the rename after the synced data themselves.
// - On FAT and exFAT a rename writes two entries, the temporary's removal and
//   the name's new place, in two sectors wherever the folder has more than a
//   few files; whichever the card gets first, there is a state between them
//   (exFAT lists time.txt twice or not at all, mounted `sync` even inside the
//   rename). The rewrite in place writes the line's one sector and moves no
//   entry, takes no cluster and frees none: every state holds the old line or
//   the new one, provided the card writes a sector whole. Every line this
//   program writes has one length, so only a card whose file came from
//   elsewhere (or none) takes the rename.
// - There, on vfat, the folder is synced before the file (see syncCommitted),
//   and the old file's clusters are freed only when its last user lets go of
//   it: held open, they stay until the new entry and data are synced, so that
//   no state has time.txt on a freed cluster (fsck's repair would leave it
//   empty). Pulled in between, the card has a cluster in use by no file, which
//   fsck reclaims (and may keep as FSCK0000.REC); time.txt holds a whole line.
//   exFAT keeps the window between its two entry sets.
// A failure after the rename is reported as one, although the name may hold
// either line.
#include "platform/regularFile.h"
#include "platform/linux/cardMedium.h"
#include "platform/textCatalog.h"
#include "platform/linux/failureKind.h"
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
const char mayBeDamaged[] =
    trNoop("The card did not keep what was written, and its time.txt may be damaged (the card may be worn or "
           "counterfeit).");
const char notReadBack[] =
    trNoop("The card could not be read back: it may hold the new time.txt; check the time in the recorder.");
const char cacheOnly[] =
    trNoop("The file read back differs from what was written (this file system cannot read the card itself).");
// A leftover of this program holds a line, far shorter than this.
const off_t leftoverLimit = 4096;
// A temporary file younger than this may belong to a replace that has made it
// but not yet locked it.
const time_t recentSeconds = 10;
// The old bytes that a rewrite in place keeps to put back should it fail.
const off_t restoreLimit = 64 * 1024;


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
    UniqueFd file;  // a regular file, opened for reading only
    struct stat info = {};
};

// A regular file is checked as writable and held open for reading until the
// end (see above): on vfat mounted `flush` each close of a file opened for
// writing waits 100 ms, so only a file written is opened for writing. A link
// is replaced, not followed; a folder, pipe, device or socket is refused
// without being opened.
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
    if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return systemFailure(errno);
    existing.file.reset(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!existing.file)
        return systemFailure(errno);
    if (fstat(existing.file.get(), &existing.info) != 0 || !S_ISREG(existing.info.st_mode))
        return Failure{notRegular};
    return existing;
}

struct Temporary {
    std::string name;
    UniqueFd fd;  // read and write: the read-back goes through it too
};

// A new file of a name no other has, locked so that no other replace's
// clean-up takes it. A new file gets what the umask (or the folder's default
// ACL) leaves of 0666; one that replaces a file starts private and gets that
// file's mode.
Result<Temporary> createTemporary(int folder, const std::string& base, bool replacesFile)
{
    int error = EEXIST;
    for (unsigned attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
        Temporary temporary;
        temporary.name = temporaryName(base, attempt);
        temporary.fd.reset(openat(folder, temporary.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  replacesFile ? 0600 : 0666));
        if (temporary.fd) {
            (void)flock(temporary.fd.get(), LOCK_EX | LOCK_NB);  // new, so no one else holds it
            return temporary;
        }
        error = errno;
    }
    return systemFailure(error);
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

// Makes the rename durable. On vfat the folder goes first: the rename left
// the temporary's entry removed in the folder's cache and the moved file's
// place in the name's entry to be written with the file, and where those lie
// in different sectors, the file first would leave both entries on the card
// leading to the new cluster, which fsck's repair then takes from time.txt.
// Folder first, the card holds the old entry until the file's sync writes the
// new one. A folder this user may change but not list (held by an O_PATH
// descriptor) cannot be synced itself: the file system is, through the file.
// FAT and exFAT order no metadata, so whatever the replace left in the cache
// goes out as well.
Result<void> syncCommitted(const Folder& folder, int fd)
{
    if (folder.listable && fsync(folder.fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return stepFailure(folder.fd.get(), errno);
    if (fsync(fd) != 0)
        return stepFailure(folder.fd.get(), errno);
    if ((!folder.listable || onFatCard(fd)) && syncfs(fd) != 0)
        return stepFailure(folder.fd.get(), errno);
    return {};
}

bool onFuse(int fd)
{
    struct statfs fileSystem;
    return fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type == FUSE_SUPER_MAGIC;
}

// The file read back from the medium, not the page cache, and compared byte
// for byte: a card that drops writes in silence still holds what was there.
// O_DIRECT where the file system takes it, else the cached pages (clean after
// the syncs) dropped and read afresh; a file system with nothing under its
// cache (tmpfs) gives its cache. FUSE answers from its daemon, which may keep
// a cache of its own: what differs there is not known to be the card's. A
// read that fails says so in the system's words while the name still holds
// the old line (committed false), else that the card may hold the new one.
Result<void> verifyData(int fd, const std::string& bytes, bool committed = true)
{
    const std::size_t block = 4096;  // a multiple of any card's sector
    const std::size_t length = (bytes.size() / block + 1) * block;
    const std::unique_ptr<char, void (*)(void*)> buffer(static_cast<char*>(std::aligned_alloc(block, length)),
                                                        std::free);
    if (!buffer)
        return systemFailure(ENOMEM);
    const bool fuse = onFuse(fd);
    const int flags = fcntl(fd, F_GETFL);
    ssize_t got = -1;
    if (!fuse && flags >= 0 && fcntl(fd, F_SETFL, flags | O_DIRECT) == 0) {
        got = readAll(fd, buffer.get(), length);
        (void)fcntl(fd, F_SETFL, flags);
    }
    if (got < 0) {
        (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        got = readAll(fd, buffer.get(), length);
    }
    if (got < 0)
        return committed ? Failure{notReadBack} : systemFailure(errno);
    if (std::size_t(got) != bytes.size() || std::memcmp(buffer.get(), bytes.data(), bytes.size()) != 0)
        return Failure{fuse ? cacheOnly : notKept, fuse ? FailureKind::other : FailureKind::notKept};
    return {};
}

// The data read back, and on a card whose device this user may read, the
// card's own folder entry and FAT leading to them; then the card still in the
// mount table (one unmounted meanwhile, lazily, is no success however the
// Write went).
Result<void> verify(int folder, int fd, const std::string& name, const std::string& bytes)
{
    Result<void> data = verifyData(fd, bytes);
    if (!data)
        return data;
    if (!onFatCard(fd))
        return {};
    switch (cardHolds(folder, name, bytes)) {
    case MediumCheck::differs:
        return Failure{notKept, FailureKind::notKept};
    case MediumCheck::readError:
        return Failure{notReadBack};
    case MediumCheck::holds:
    case MediumCheck::unreadable:
        break;
    }
    if (!stillMounted(fd))
        return systemFailure(ENODEV);
    return {};
}

// Writes bytes over the file's start and cuts it to their length where it is
// longer (a cut to the same length would write the entry once more), then syncs.
bool overwrite(int fd, const std::string& bytes)
{
    struct stat info;
    return writeAll(fd, bytes, 0) && fstat(fd, &info) == 0 &&
           (info.st_size == off_t(bytes.size()) || ftruncate(fd, off_t(bytes.size())) == 0) && fsync(fd) == 0;
}

// The existing file rewritten in place: on a card, where the old file has the
// new bytes' length (every line this program writes has one length), and
// where the folder takes no new file. The old bytes are kept first, and put
// back after any step that fails, the read-back's included; what the failure
// says then depends on whether they were put back. Of the same length, on a
// FAT or exFAT card, the line lies in the file's first sector, which the write
// changes alone: no entry moves and no cluster is taken or freed, so the card
// holds the old line or the new one as long as the card writes a sector whole.
Result<void> rewriteInPlace(int folder, const Existing& existing, const std::string& bytes)
{
    if (existing.info.st_size > restoreLimit)
        return systemFailure(EFBIG);
    const int reader = existing.file.get();
    std::string old(std::size_t(existing.info.st_size), '\0');
    const ssize_t got = readAll(reader, &old[0], old.size());
    if (got < 0)
        return systemFailure(errno);
    old.resize(std::size_t(got));
    UniqueFd writer(openat(folder, existing.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (!writer)
        return systemFailure(errno);
    if (fstat(writer.get(), &info) != 0 || info.st_ino != existing.info.st_ino || info.st_dev != existing.info.st_dev)
        return Failure{notRegular};
    Result<void> step = overwrite(writer.get(), bytes) ? Result<void>() : Result<void>(stepFailure(folder, errno));
    if (step)
        step = verify(folder, reader, existing.name, bytes);
    if (step)
        return step;
    // Put back and proved, the old line stands and the failure is the step's;
    // else the card's file may hold either line or neither.
    if (overwrite(writer.get(), old) && verifyData(reader, old))
        return step;
    if (step.kind() == FailureKind::notKept)
        return Failure{mayBeDamaged, FailureKind::notKept};
    return step;
}

// The file's length matches and it lies on a card: the rewrite in place.
bool sameLengthOnCard(const Existing& existing, const std::string& bytes)
{
    return existing.file && existing.info.st_size == off_t(bytes.size()) && existing.info.st_nlink == 1 &&
           onFatCard(existing.file.get());
}

// The replace within the open folder; base is the file's name there.
Result<void> replaceIn(const Folder& folder, const std::string& base, const std::string& bytes)
{
    const int at = folder.fd.get();
    const Listing listing = listFolder(at, base, folder.listable);
    Result<Existing> existing = openExisting(at, listing.name);
    if (!existing)
        return Failure{existing.reason(), existing.kind()};
    removeLeftovers(at, listing.temporaries);
    if (sameLengthOnCard(*existing, bytes))
        return rewriteInPlace(at, *existing, bytes);

    Result<Temporary> made = createTemporary(at, base, bool(existing->file));
    if (!made) {
        if (existing->file && made.kind() == FailureKind::noPermission)  // EACCES or EPERM
            return rewriteInPlace(at, *existing, bytes);
        return Failure{made.reason(), made.kind()};
    }
    Temporary& temporary = *made;
    const int fd = temporary.fd.get();
    keepWhatTheOldFileHad(fd, *existing);
    Result<void> step = writeTemporary(at, fd, bytes);
    // Read back before the rename too: a card that lost the data then keeps
    // the old line under the name.
    if (step)
        step = verifyData(fd, bytes, false);
    if (step)
        step = commit(at, temporary.name, existing->name);
    if (!step) {
        unlinkat(at, temporary.name.c_str(), 0);
        return step;
    }
    // From here on the name may hold either line until the syncs are through.
    step = syncCommitted(folder, fd);
    if (step)
        step = verify(at, fd, existing->name, bytes);
    // Only now may the old file's clusters be freed; on a card that is written
    // too, so that the card is left as fsck wants it. The line is on the card
    // already: a failure here changes nothing of it.
    existing->file.reset();
    if (step && onFatCard(fd))
        (void)syncfs(fd);
    return step;
}

}  // namespace

Result<std::string> readRegularFile(const char* path, std::size_t limit)
{
    std::string folderName, base;
    splitPath(path, folderName, base);
    if (base.empty())
        return systemFailure(EISDIR);
    const Result<Folder> folder = openFolder(folderName, 0);
    if (!folder)
        return Failure{folder.reason(), folder.kind()};
    const std::string name = listFolder(folder->fd.get(), base, false).name;
    struct stat named;
    UniqueFd fd;
    // Non-blocking, should a pipe have taken the name since.
    if (fstatat(folder->fd.get(), name.c_str(), &named, 0) != 0)
        return systemFailure(errno);
    if (!S_ISREG(named.st_mode))
        return systemFailure(S_ISDIR(named.st_mode) ? EISDIR : EINVAL);
    fd.reset(openat(folder->fd.get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    if (!fd || fstat(fd.get(), &opened) != 0)
        return systemFailure(errno);
    if (!S_ISREG(opened.st_mode))
        return systemFailure(S_ISDIR(opened.st_mode) ? EISDIR : EINVAL);
    std::string buffer(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = read(fd.get(), &buffer[got], limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemFailure(errno);
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    buffer.resize(got);
    return buffer;
}

Result<void> replaceRegularFile(const char* path, const std::string& bytes)
{
    ignoreFileSizeSignal();
    std::string folderName, base;
    splitPath(path, folderName, base);
    if (base.empty())
        return systemFailure(EISDIR);
    const Result<Folder> folder = openFolder(folderName, O_NOFOLLOW);
    if (!folder)
        return Failure{folder.reason(), folder.kind()};
    return replaceIn(*folder, base, bytes);
}

}  // namespace platform
