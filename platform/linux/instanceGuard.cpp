// The guard is an flock on a file in the user's private folder (see
// guardPlace.h): the kernel drops it when the process ends, however it ends.
// Beside it the first instance listens on a Unix socket; a second start
// connects, sends its folder and waits for the answer (handOverProtocol.h).
// The folder is this user's alone (0700, checked), and each peer's uid is
// checked again on the socket itself.
#include "platform/instanceGuard.h"
#include "platform/systemWords.h"

#include "platform/linux/activationToken.h"
#include "platform/linux/guardPlace.h"
#include "platform/linux/handOverProtocol.h"
#include "platform/linux/guardListener.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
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

using Clock = std::chrono::steady_clock;

GuardPlace held;  // while this process holds the guard
int listener = -1;

}  // namespace

void (*stopServingHandOvers)() = nullptr;

namespace {
std::string socketName;
std::string placeTried;

// The socket's file name beside the lock file.
std::string socketNameFor(const char* name) { return std::string(name) + ".socket"; }

// The socket's address through the folder already opened and checked: no name
// on the way can be swapped for a link, and the address stays short.
bool socketAddress(int dir, const std::string& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const int length =
        std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", dir, name.c_str());
    return length > 0 && static_cast<size_t>(length) < sizeof address.sun_path;
}

// Listens beside the guard held; what kept it from that, if anything.
GuardTrouble startListening()
{
    const std::string where = held.path + "/" + socketName;
    struct stat info;
    if (fstatat(held.directory.get(), socketName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            // Not ours to remove: whatever it is, someone put it there.
            return {GuardTrouble::noListener, where,
                    S_ISDIR(info.st_mode)   ? "a folder is in the way"
                    : S_ISLNK(info.st_mode) ? "a symbolic link is in the way"
                                            : "a file that is not a socket is in the way"};
        }
        unlinkat(held.directory.get(), socketName.c_str(), 0);  // left by an instance that was killed; the guard is ours now
    }
    sockaddr_un address;
    UniqueFd socketFile(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socketFile)
        return {GuardTrouble::noListener, where, systemWords(errno)};
    if (!socketAddress(held.directory.get(), socketName, address))
        return {GuardTrouble::noListener, where, "the name is too long for a socket"};
    if (bind(socketFile.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        fchmodat(held.directory.get(), socketName.c_str(), 0600, 0) != 0 || listen(socketFile.get(), SOMAXCONN) != 0)
        return {GuardTrouble::noListener, where, systemWords(errno)};
    listener = socketFile.release();
    return {};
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

// Waits until socket is ready for events, or the deadline has passed (false).
bool waitFor(int socket, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched = {socket, events, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool sendAll(int socket, const std::string& text, Clock::time_point deadline)
{
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += static_cast<size_t>(n);
        else if (n < 0 && errno == EAGAIN && waitFor(socket, POLLOUT, deadline))
            continue;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return false;
    }
    return true;
}

// The answer byte, or 0 when the connection ended without one or time ran out.
char readAnswer(int socket, Clock::time_point deadline)
{
    for (;;) {
        char answer = 0;
        const ssize_t n = recv(socket, &answer, 1, 0);
        if (n == 1)
            return answer;
        if (n < 0 && (errno == EINTR || (errno == EAGAIN && waitFor(socket, POLLIN, deadline))))
            continue;
        return 0;
    }
}

// One exchange on a connection; noAnswer when it ended early, also when the
// running instance gave up waiting for the acknowledgement.
HandOver exchange(int socket, const std::string& folder, Clock::time_point deadline)
{
    const std::string token = startedWithToken();
    const std::string lead = token.empty() || token.size() > handOverTokenLimit || token.find(handOverEnd) != std::string::npos
                                 ? std::string()
                                 : handOverToken + token + handOverEnd;
    if (!sendAll(socket, lead + folder + handOverEnd, deadline))
        return HandOver::noAnswer;
    const char answer = readAnswer(socket, deadline);
    if (answer == handOverRefused)
        return HandOver::refused;
    if (answer != handOverAccepted)
        return HandOver::noAnswer;
    const char acknowledgement = handOverAcknowledged;
    return send(socket, &acknowledgement, 1, MSG_NOSIGNAL) == 1 ? HandOver::taken : HandOver::noAnswer;
}

// Holds the guard on place's lock file when it is free; false when another
// process holds it, with place left as it is.
bool holdGuard(GuardPlace& place, const char* name, GuardTrouble& trouble)
{
    if (flock(place.lockFile.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return false;
        trouble = {GuardTrouble::noGuard, place.path + "/" + name + ".lock", systemWords(errno)};
        place = GuardPlace();
        return true;
    }
    held = std::move(place);
    socketName = socketNameFor(name);
    trouble = startListening();
    return true;
}

// Opens the guard's place into place and holds the guard there when it is free:
// true when this start runs as the first instance (also where no place is
// usable), with what could not be set up in trouble. False while another
// process holds it, with place left open.
bool runsAsFirst(const char* name, GuardPlace& place, GuardTrouble& trouble)
{
    trouble = GuardTrouble();
    std::string tried;
    Result<GuardPlace> opened = openGuardPlace(name, tried);
    if (!opened) {
        trouble = {GuardTrouble::noGuard, tried, opened.reason()};
        return true;
    }
    place = std::move(*opened);
    placeTried = place.path;
    return holdGuard(place, name, trouble);
}

}  // namespace

bool acquireInstanceGuard(const char* name, GuardTrouble* trouble)
{
    GuardPlace place;
    GuardTrouble found;
    const bool first = runsAsFirst(name, place, found);
    if (trouble)
        *trouble = found;
    return first;
}

std::string instanceGuardPlace() { return placeTried; }

void releaseInstanceGuard()
{
    if (stopServingHandOvers)
        stopServingHandOvers();
    if (listener >= 0) {
        close(listener);
        listener = -1;
        unlinkat(held.directory.get(), socketName.c_str(), 0);  // still under the guard: it is ours
    }
    if (held.lockFile)
        flock(held.lockFile.get(), LOCK_UN);
    held = GuardPlace();
}

HandOver handOverToRunningInstance(const char* name, const std::string& folder, int waitMilliseconds,
                                   GuardTrouble* troubleIfFirst)
{
    if (folder.empty() || folder.find(handOverEnd) != std::string::npos)
        return HandOver::refused;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        // The place gone meanwhile (no guard to keep to), the instance ended, or
        // this start came first after all.
        GuardPlace place;
        GuardTrouble trouble;
        if (runsAsFirst(name, place, trouble)) {
            if (troubleIfFirst)
                *troubleIfFirst = trouble;
            return HandOver::becameFirst;
        }
        const int connection = connectToInstance(place.directory.get(), socketNameFor(name));
        place = GuardPlace();
        if (connection >= 0) {
            const HandOver outcome = exchange(connection, folder, deadline);
            close(connection);
            if (outcome != HandOver::noAnswer)
                return outcome;
        }
        // No listener yet (the first instance is still starting), none any more,
        // or an exchange cut short: tried again until the wait is over.
        if (Clock::now() >= deadline)
            return HandOver::noAnswer;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int guardListener() { return listener; }

}  // namespace platform
