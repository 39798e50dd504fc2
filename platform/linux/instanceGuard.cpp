// The guard is an flock on a file in the user's private runtime directory: the
// kernel drops it when the process ends, however it ends. Beside it the first
// instance listens on a Unix socket; a second start connects, sends its folder
// and waits for the one-byte answer. The directory is this user's alone (0700,
// checked), and each peer's uid is checked again on the socket itself.
#include "platform/instanceGuard.h"

#include <FL/Fl.H>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

int guardFile = -1;
int guardDirectory = -1;  // kept open while the guard is held, to remove the socket at the end
int listener = -1;
std::string socketName;
FolderReceiver folderReceiver = nullptr;
void* receiverData = nullptr;

const char answerTaken = '1';
const char answerRefused = '0';

// A directory under parent, opened without following a symbolic link, and
// made with mode 0700 first when create is set and it is missing.
int openDirectory(int parent, const char* name, bool create)
{
    int dir = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0 && errno == ENOENT && create && mkdirat(parent, name, 0700) == 0)
        dir = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return dir;
}

// The same, kept only when this user alone can reach it.
int openPrivateDirectory(int parent, const char* name, bool create)
{
    const int dir = openDirectory(parent, name, create);
    if (dir < 0)
        return -1;
    struct stat info;
    if (fstat(dir, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        close(dir);
        return -1;
    }
    return dir;
}

// $XDG_RUNTIME_DIR, or ~/.cache/tq7conf (made with mode 0700) where that is unset.
int openGuardDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return openPrivateDirectory(AT_FDCWD, runtime, false);

    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return -1;
    const int homeDir = open(home, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (homeDir < 0)
        return -1;
    const int cache = openDirectory(homeDir, ".cache", true);
    close(homeDir);
    if (cache < 0)
        return -1;
    const int dir = openPrivateDirectory(cache, "tq7conf", true);
    close(cache);
    return dir;
}

// The socket's address through the directory already opened and checked: no
// name on the way can be swapped for a link, and the address stays short.
bool socketAddress(int dir, const std::string& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const int length =
        std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", dir, name.c_str());
    return length > 0 && static_cast<size_t>(length) < sizeof address.sun_path;
}

void startListening(int dir, const std::string& name)
{
    sockaddr_un address;
    const int socketFile = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFile < 0 || !socketAddress(dir, name, address)) {
        if (socketFile >= 0)
            close(socketFile);
        return;
    }
    unlinkat(dir, name.c_str(), 0);  // left by an instance that was killed; the guard is ours now
    if (bind(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        fchmodat(dir, name.c_str(), 0600, 0) != 0 || listen(socketFile, SOMAXCONN) != 0) {
        close(socketFile);
        return;
    }
    listener = socketFile;
}

int connectToInstance(int dir, const std::string& name)
{
    sockaddr_un address;
    const int socketFile = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFile < 0)
        return -1;
    // Not blocking: a full backlog (EAGAIN) or no listener yet is retried by the caller.
    if (!socketAddress(dir, name, address) ||
        connect(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socketFile);
        return -1;
    }
    return socketFile;
}

bool sendAll(int socketFile, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(socketFile, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The answer byte, or 0 when the connection ended without one or time ran out.
char readAnswer(int socketFile, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 0;
        pollfd watched = {socketFile, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        char answer = 0;
        const ssize_t n = recv(socketFile, &answer, 1, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return n == 1 ? answer : 0;
    }
}

// What the receiver may be handed: an absolute path of an existing folder.
bool isAbsoluteFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos &&
           stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One connection: from this user only, a path of at most PATH_MAX bytes ended
// by the sender's shutdown; read with a short time limit, so a peer that
// sends nothing stalls the window for a moment only.
void answerConnection(int connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
        return;
    const timeval limit = {1, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string message;
    char buffer[1024];
    for (;;) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return;
        if (n == 0)
            break;
        message.append(buffer, static_cast<size_t>(n));
        if (message.size() >= PATH_MAX) {
            sendAll(connection, std::string(1, answerRefused));
            return;
        }
    }
    const bool taken = isAbsoluteFolder(message) && folderReceiver && folderReceiver(message, receiverData);
    sendAll(connection, std::string(1, taken ? answerTaken : answerRefused));
}

void onConnections(int, void*)
{
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;  // gone meanwhile; the next one calls again
    answerConnection(connection);
    close(connection);
}

}  // namespace

bool acquireInstanceGuard(const char* name)
{
    const int dir = openGuardDirectory();
    if (dir < 0)
        return true;
    const std::string fileName = std::string(name) + ".lock";
    const int file = openat(dir, fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        close(dir);
        return true;
    }
    if (flock(file, LOCK_EX | LOCK_NB) == 0) {
        guardFile = file;
        guardDirectory = dir;
        socketName = std::string(name) + ".socket";
        startListening(dir, socketName);
        return true;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(file);
    close(dir);
    return !heldElsewhere;
}

void releaseInstanceGuard()
{
    receiveHandOvers(nullptr, nullptr, nullptr);
    if (listener >= 0) {
        close(listener);
        listener = -1;
        unlinkat(guardDirectory, socketName.c_str(), 0);  // still under the guard: it is ours
    }
    if (guardFile >= 0) {
        flock(guardFile, LOCK_UN);
        close(guardFile);
        guardFile = -1;
    }
    if (guardDirectory >= 0) {
        close(guardDirectory);
        guardDirectory = -1;
    }
}

HandOver handOverToRunningInstance(const char* name, const std::string& folder, int waitMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    const std::string socketFileName = std::string(name) + ".socket";
    for (;;) {
        const int dir = openGuardDirectory();
        const int connection = dir >= 0 ? connectToInstance(dir, socketFileName) : -1;
        if (dir >= 0)
            close(dir);
        if (connection >= 0) {
            const char answer =
                sendAll(connection, folder) && shutdown(connection, SHUT_WR) == 0 ? readAnswer(connection, deadline) : 0;
            close(connection);
            if (answer == answerTaken)
                return HandOver::taken;
            if (answer == answerRefused)
                return HandOver::refused;
            // No answer: the instance may be ending; see below whether the guard came free.
        }
        // No listener yet (the first instance is still starting) or none any more.
        if (acquireInstanceGuard(name))
            return HandOver::becameFirst;
        if (std::chrono::steady_clock::now() >= deadline)
            return HandOver::noAnswer;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void receiveHandOvers(Fl_Window*, FolderReceiver receiver, void* data)
{
    if (listener < 0)
        return;
    if (folderReceiver)
        Fl::remove_fd(listener);
    folderReceiver = receiver;
    receiverData = data;
    if (receiver)
        Fl::add_fd(listener, FL_READ, onConnections, nullptr);
}

}  // namespace platform
