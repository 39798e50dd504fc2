#include "platform/linux/guardPlace.h"

#include "platform/homeFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string describe(int error)
{
    switch (error) {
    case ENOENT:
        return "missing";
    case ELOOP:
        return "a symbolic link";
    case ENOTDIR:
        return "not a folder";
    default:
        return std::strerror(error);
    }
}

// A folder under parent, opened without following a link at its end, and made
// with mode 0700 first when create is set and it is missing.
int openFolder(int parent, const char* name, bool create, std::string& reason)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int dir = openat(parent, name, flags);
    if (dir < 0 && errno == ENOENT && create && (mkdirat(parent, name, 0700) == 0 || errno == EEXIST))
        dir = openat(parent, name, flags);
    if (dir < 0) {
        // A link at the end fails as "not a folder" when a folder is asked for.
        // A folder closed to this user says only "permission denied" when opened.
        const int error = errno;
        struct stat info;
        const bool found = fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
        reason = found && S_ISLNK(info.st_mode)          ? "a symbolic link"
                 : found && info.st_uid != geteuid()     ? "owned by another user"
                                                         : describe(error);
    }
    return dir;
}

// Keeps dir only when it is this user's, and with alone set, this user's alone:
// with a group or other bit, someone else could plant or take away the guard.
int keepOwned(int dir, bool alone, std::string& reason)
{
    if (dir < 0)
        return -1;
    struct stat info;
    if (fstat(dir, &info) != 0) {
        reason = describe(errno);
    } else if (info.st_uid != geteuid()) {
        reason = "owned by another user";
    } else if (alone && (info.st_mode & 077) != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "open to others (mode %04o)", static_cast<unsigned>(info.st_mode & 07777));
        reason = text;
    } else {
        return dir;
    }
    close(dir);
    return -1;
}

int openPrivateFolder(int parent, const char* name, bool create, std::string& reason)
{
    return keepOwned(openFolder(parent, name, create, reason), true, reason);
}

// The lock file in dir: a regular file of this user's, never reached through a link.
int openLockFile(int dir, const std::string& name, std::string& reason)
{
    const int file = openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file < 0) {
        reason = errno == EISDIR ? "a folder" : describe(errno);
        return -1;
    }
    struct stat info;
    if (fstat(file, &info) != 0)
        reason = describe(errno);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file";
    else if (info.st_uid != geteuid())
        reason = "owned by another user";
    else
        return file;
    close(file);
    return -1;
}

// ~/.cache/tq7conf, made where missing; ~/.cache must be this user's too.
int openCacheFolder(const std::string& home, std::string& where, std::string& reason)
{
    if (home.empty()) {
        where = "HOME";
        reason = "not set";
        return -1;
    }
    where = home;
    const int homeDir = open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (homeDir < 0) {
        reason = describe(errno);
        return -1;
    }
    where = home + "/.cache";
    const int cache = keepOwned(openFolder(homeDir, ".cache", true, reason), false, reason);
    close(homeDir);
    if (cache < 0)
        return -1;
    where = home + "/.cache/tq7conf";
    const int dir = openPrivateFolder(cache, "tq7conf", true, reason);
    close(cache);
    return dir;
}

}  // namespace

GuardPlace openGuardPlace(const char* name)
{
    GuardPlace place;
    const std::string lockName = std::string(name) + ".lock";
    const auto tryFolder = [&](int dir, const std::string& path) {
        if (dir < 0)
            return false;
        place.where = path + "/" + lockName;
        const int file = openLockFile(dir, lockName, place.reason);
        if (file < 0) {
            close(dir);
            return false;
        }
        place.directory = dir;
        place.lockFile = file;
        place.path = path;
        place.where.clear();
        place.reason.clear();
        return true;
    };

    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        place.where = runtime;
        if (tryFolder(openPrivateFolder(AT_FDCWD, runtime, false, place.reason), runtime))
            return place;
    }
    const std::string userRuntime = "/run/user/" + std::to_string(geteuid());
    place.where = userRuntime;
    if (tryFolder(openPrivateFolder(AT_FDCWD, userRuntime.c_str(), false, place.reason), userRuntime))
        return place;
    const std::string home = homeFolder();
    const int cache = openCacheFolder(home, place.where, place.reason);
    tryFolder(cache, home + "/.cache/tq7conf");
    return place;
}

void closeGuardPlace(GuardPlace& place)
{
    if (place.lockFile >= 0)
        close(place.lockFile);
    if (place.directory >= 0)
        close(place.directory);
    place.lockFile = place.directory = -1;
}

}  // namespace platform
