// A file's kind is checked with stat before anything opens it, so a device,
// pipe or folder is never opened for reading. A replace writes a new hidden
// file beside the old one, syncs it, renames it over the old name and syncs
// the folder: at any moment the name holds either the old or the new bytes.
#include "platform/regularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const char notRegular[] = "Not a regular file";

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

// Where the folder takes no new file: the existing file, opened for writing
// as target, is overwritten and cut to length, then synced. Closes target.
bool rewriteInPlace(int target, const std::string& bytes, std::string* failure)
{
    bool written = writeAll(target, bytes, 0) && ftruncate(target, off_t(bytes.size())) == 0 && fsync(target) == 0;
    int error = errno;
    if (close(target) != 0 && written) {
        written = false;
        error = errno;
    }
    return written || failedWith(failure, error);
}

// Makes the rename itself durable. File systems that do not sync folders,
// and a folder this user may change but not list, leave nothing to do.
bool syncFolder(const std::string& folder, std::string* failure)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || failedWith(failure, errno);
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
    const int error = errno;
    close(fd);
    return synced || failedWith(failure, error);
}

mode_t currentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

bool readRegularFile(const char* path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    struct stat named;
    if (stat(path, &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    // Non-blocking, should a pipe have taken the name since.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

bool replaceRegularFile(const char* path, const std::string& bytes, std::string* failure)
{
    struct stat existing;
    int target = -1;  // an existing regular file, opened for writing: proof that it may be written
    if (lstat(path, &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failedWith(failure, EISDIR);
        if (S_ISREG(existing.st_mode)) {
            target = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

    const std::string name = path;
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    std::string temporary = name.substr(0, baseStart) + "." + name.substr(baseStart) + ".XXXXXX";
    const int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (target >= 0 && (error == EACCES || error == EPERM))
            return rewriteInPlace(target, bytes, failure);
        if (target >= 0)
            close(target);
        return failedWith(failure, error);
    }
    const bool replacesFile = target >= 0;
    if (replacesFile)
        close(target);

    // The old file's owner and mode, or those a newly created file would get. Both are
    // kept where the file system allows; a card's file system may refuse either.
    struct stat made;
    if (replacesFile && fstat(fd, &made) == 0 && (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid))
        (void)!fchown(fd, existing.st_uid, existing.st_gid);
    const mode_t mode = replacesFile ? existing.st_mode & 07777 : 0666 & ~currentUmask();
    if (fstat(fd, &made) == 0 && (made.st_mode & 07777) != mode)
        (void)!fchmod(fd, mode);

    bool done = writeAll(fd, bytes, 0) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && rename(temporary.c_str(), path) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlink(temporary.c_str());
        return failedWith(failure, error);
    }
    return syncFolder(folder, failure);
}

}  // namespace platform
