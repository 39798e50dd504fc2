#include "platform/linux/guardPlace.h"
#include "platform/systemWords.h"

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

Failure describe(int error)
{
    switch (error) {
    case ENOENT:
        return {"missing"};
    case ELOOP:
        return {"a symbolic link"};
    case ENOTDIR:
        return {"not a folder"};
    default:
        return {systemWords(error)};
    }
}

// A folder under parent, opened without following a link at its end, and made
// with mode 0700 first when create is set and it is missing.
Result<UniqueFd> openFolder(int parent, const char* name, bool create)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd dir(openat(parent, name, flags));
    if (!dir && errno == ENOENT && create && (mkdirat(parent, name, 0700) == 0 || errno == EEXIST))
        dir.reset(openat(parent, name, flags));
    if (dir)
        return dir;
    // A link at the end fails as "not a folder" when a folder is asked for.
    // A folder closed to this user says only "permission denied" when opened.
    const int error = errno;
    struct stat info;
    const bool found = fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (found && S_ISLNK(info.st_mode))
        return Failure{"a symbolic link"};
    if (found && info.st_uid != geteuid())
        return Failure{"owned by another user"};
    return describe(error);
}

// Keeps dir only when it is this user's, and with alone set, this user's alone:
// with a group or other bit, someone else could plant or take away the guard.
Result<UniqueFd> keepOwned(Result<UniqueFd> dir, bool alone)
{
    if (!dir)
        return dir;
    struct stat info;
    if (fstat(dir->get(), &info) != 0)
        return describe(errno);
    if (info.st_uid != geteuid())
        return Failure{"owned by another user"};
    if (alone && (info.st_mode & 077) != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "open to others (mode %04o)", static_cast<unsigned>(info.st_mode & 07777));
        return Failure{text};
    }
    return dir;
}

Result<UniqueFd> openPrivateFolder(int parent, const char* name, bool create)
{
    return keepOwned(openFolder(parent, name, create), true);
}

// The lock file in dir: a regular file of this user's, never reached through a link.
Result<UniqueFd> openLockFile(int dir, const std::string& name)
{
    UniqueFd file(openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!file)
        return errno == EISDIR ? Failure{"a folder"} : describe(errno);
    struct stat info;
    if (fstat(file.get(), &info) != 0)
        return describe(errno);
    if (!S_ISREG(info.st_mode))
        return Failure{"not a regular file"};
    if (info.st_uid != geteuid())
        return Failure{"owned by another user"};
    return file;
}

// ~/.cache/tq7conf, made where missing; ~/.cache must be this user's too.
// where follows each step, so that a failure names the one that failed.
Result<UniqueFd> openCacheFolder(const std::string& home, std::string& where)
{
    if (home.empty()) {
        where = "HOME";
        return Failure{"not set"};
    }
    where = home;
    const UniqueFd homeDir(open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!homeDir)
        return describe(errno);
    where = home + "/.cache";
    const Result<UniqueFd> cache = keepOwned(openFolder(homeDir.get(), ".cache", true), false);
    if (!cache)
        return Failure{cache.reason()};
    where = home + "/.cache/tq7conf";
    return openPrivateFolder(cache->get(), "tq7conf", true);
}

// The place in the folder dir (at path) opened, when it holds a usable lock file.
Result<GuardPlace> placeIn(Result<UniqueFd> dir, const std::string& path, const std::string& lockName,
                           std::string& tried)
{
    if (!dir)
        return Failure{dir.reason()};
    tried = path + "/" + lockName;
    Result<UniqueFd> lockFile = openLockFile(dir->get(), lockName);
    if (!lockFile)
        return Failure{lockFile.reason()};
    return GuardPlace{std::move(*dir), std::move(*lockFile), path};
}

}  // namespace

Result<GuardPlace> openGuardPlace(const char* name, std::string& tried)
{
    const std::string lockName = std::string(name) + ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        tried = runtime;
        Result<GuardPlace> place = placeIn(openPrivateFolder(AT_FDCWD, runtime, false), runtime, lockName, tried);
        if (place)
            return place;
    }
    const std::string userRuntime = "/run/user/" + std::to_string(geteuid());
    tried = userRuntime;
    Result<GuardPlace> place = placeIn(openPrivateFolder(AT_FDCWD, userRuntime.c_str(), false), userRuntime, lockName, tried);
    if (place)
        return place;
    const std::string home = homeFolder();
    return placeIn(openCacheFolder(home, tried), home + "/.cache/tq7conf", lockName, tried);
}

}  // namespace platform
