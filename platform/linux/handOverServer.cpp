#include "platform/linux/handOverServer.h"

#include "platform/linux/activationToken.h"
#include "platform/linux/guardListener.h"
#include "platform/linux/handOverProtocol.h"
#include "platform/toolkitLock.h"

#include <FL/Fl.H>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Far below the descriptors that the toolkit's select() can watch; the others
// wait in the listener's backlog.
const int maximumConnections = 128;
const double messageSeconds = 1.0;  // from accept to the folder's end byte
// With every connection in use, the one that has gathered longest without a whole
// message gives way to a newcomer once it has had this long: a later start sends
// its folder as it connects, so peers that send nothing cannot keep it waiting.
const double quietSeconds = 0.2;
const double checkSeconds = 4.0;  // for the folder's check: within the later start's five seconds
const double acknowledgeSeconds = 1.0;
const double descriptorPauseSeconds = 0.25;  // out of file descriptors: accept again after this

struct Connection {
    int socket = -1;
    std::string message;    // as it comes; the folder once it is complete
    std::string token;      // the later start's activation token, if it sent one
    bool accepted = false;  // "accepted" sent; the acknowledgement is awaited
    bool checking = false;  // the folder's check runs on a thread of its own
    // Counts the exchanges this connection has ended. A check's report names the
    // exchange it belongs to, so that one that comes after its deadline, when the
    // connection serves another later start or none, is dropped.
    unsigned exchange = 0;
    Clock::time_point since;  // accepted at
};

// A folder's check, from the thread that made it to the event loop.
struct Check {
    Connection* connection;
    unsigned exchange;
    std::string folder;
    bool isFolder;
};

Connection connections[maximumConnections];
int listener = -1;
bool watchingListener = false;
bool pausedForDescriptors = false;
FolderReceiver folderReceiver = nullptr;
void* receiverData = nullptr;

void onListener(int, void*);
void onReadable(int, void* connection);
void onDeadline(void* connection);
void onQuietOver(void*);

void watchListener(bool watch)
{
    if (watch == watchingListener)
        return;
    watchingListener = watch;
    if (watch)
        Fl::add_fd(listener, FL_READ, onListener, nullptr);
    else
        Fl::remove_fd(listener);
}

// A connection not in use, or null when all are.
Connection* freeConnection()
{
    for (Connection& connection : connections)
        if (connection.socket < 0)
            return &connection;
    return nullptr;
}

double secondsSince(Clock::time_point then) { return std::chrono::duration<double>(Clock::now() - then).count(); }

// The connection that has gathered longest without a whole message, or null.
Connection* longestGathering()
{
    Connection* longest = nullptr;
    for (Connection& connection : connections)
        if (connection.socket >= 0 && !connection.checking && !connection.accepted &&
            (!longest || connection.since < longest->since))
            longest = &connection;
    return longest;
}

// The connection that gives way to a newcomer now, or null; then, if one will
// once it has had quietSeconds, the listener is watched again at that time.
Connection* givingWay()
{
    Connection* longest = longestGathering();
    if (!longest)
        return nullptr;
    const double waited = secondsSince(longest->since);
    if (waited >= quietSeconds)
        return longest;
    Fl::remove_timeout(onQuietOver);
    Fl::add_timeout(quietSeconds - waited, onQuietOver);
    return nullptr;
}

void resumeListener()
{
    watchListener(folderReceiver && !pausedForDescriptors && (freeConnection() || givingWay()));
}

void onQuietOver(void*) { resumeListener(); }

void closeConnection(Connection& connection)
{
    Fl::remove_fd(connection.socket);
    Fl::remove_timeout(onDeadline, &connection);
    close(connection.socket);
    connection.socket = -1;
    connection.message.clear();
    connection.token.clear();
    connection.accepted = false;
    connection.checking = false;
    ++connection.exchange;
    resumeListener();
}

// Ends the exchange; the folder goes to the receiver only after the connection is
// gone, so that whatever the receiver does (a nested event loop) finds no half-served peer.
void finish(Connection& connection, bool take)
{
    const std::string folder = std::move(connection.message);
    const std::string token = std::move(connection.token);
    closeConnection(connection);
    if (take && folderReceiver) {
        keepActivationToken(token);  // for the window's coming up, which the receiver asks for
        folderReceiver(folder, receiverData);
        takeActivationToken();       // a receiver that did not bring the window up leaves none behind
    }
}

bool sendByte(int socket, char byte)
{
    ssize_t n;
    do
        n = send(socket, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

void refuse(Connection& connection)
{
    sendByte(connection.socket, handOverRefused);
    finish(connection, false);
}

// What the receiver may be handed: an absolute path of an existing folder.
// Runs beside the event loop: a folder on a hung mount may take its time.
bool isAbsoluteFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && path[0] == '/' && stat(path.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

// The check has reported: the answer goes first, and the folder waits for the
// acknowledgement of a later start that is still there to read it.
void onChecked(void* data)
{
    const Check check = *static_cast<Check*>(data);
    delete static_cast<Check*>(data);
    Connection& connection = *check.connection;
    if (check.exchange != connection.exchange)  // that exchange has ended: past its deadline, or no longer served
        return;
    connection.checking = false;
    if (!check.isFolder || !sendByte(connection.socket, handOverAccepted)) {
        refuse(connection);
        return;
    }
    connection.accepted = true;
    Fl::remove_timeout(onDeadline, &connection);
    Fl::add_timeout(acknowledgeSeconds, onDeadline, &connection);
}

// The folder is complete: it is checked on a thread, whose report comes back
// through the event loop. A check that hangs holds its connection until the
// deadline only; the thread is left to end when it can.
void answer(Connection& connection)
{
    Check* check = new Check{&connection, connection.exchange, connection.message, false};
    try {
        std::thread([check] {
            check->isFolder = isAbsoluteFolder(check->folder);
            handToEventLoop(onChecked, check);
        }).detach();
    } catch (const std::system_error&) {  // no thread to be had: the folder cannot be checked
        delete check;
        refuse(connection);
        return;
    }
    connection.checking = true;
    Fl::remove_timeout(onDeadline, &connection);
    Fl::add_timeout(checkSeconds, onDeadline, &connection);
}

enum class Message { incomplete, complete, faulty };

// Splits what came so far into the token and the folder, once both are there.
Message split(Connection& connection)
{
    std::string& message = connection.message;
    const bool led = !message.empty() && message[0] == handOverToken;
    const size_t tokenEnd = led ? message.find(handOverEnd) : 0;
    if (led && (tokenEnd == std::string::npos ? message.size() : tokenEnd) > handOverTokenLimit)
        return Message::faulty;
    if (led && tokenEnd == std::string::npos)
        return Message::incomplete;
    const size_t folderStart = led ? tokenEnd + 1 : 0;
    const size_t folderEnd = message.find(handOverEnd, folderStart);
    if (folderEnd == std::string::npos)
        return message.size() - folderStart >= PATH_MAX ? Message::faulty : Message::incomplete;
    if (folderEnd + 1 != message.size() || folderEnd - folderStart >= PATH_MAX)
        return Message::faulty;
    connection.token = led ? message.substr(1, tokenEnd - 1) : std::string();
    message = message.substr(folderStart, folderEnd - folderStart);
    return Message::complete;
}

void onReadable(int, void* data)
{
    Connection& connection = *static_cast<Connection*>(data);
    char buffer[1024];
    for (;;) {
        const ssize_t n = recv(connection.socket, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            if (n == 0 && !connection.accepted)  // a message cut short: it is refused
                sendByte(connection.socket, handOverRefused);
            finish(connection, false);
            return;
        }
        if (connection.checking) {  // more than one message
            refuse(connection);
            return;
        }
        if (connection.accepted) {
            finish(connection, n == 1 && buffer[0] == handOverAcknowledged);
            return;
        }
        connection.message.append(buffer, static_cast<size_t>(n));
        switch (split(connection)) {
        case Message::incomplete:
            continue;
        case Message::complete:
            answer(connection);
            return;
        case Message::faulty:  // too long, or more than one message
            refuse(connection);
            return;
        }
    }
}

void onDeadline(void* data)
{
    Connection& connection = *static_cast<Connection*>(data);
    if (!connection.accepted) {
        finish(connection, false);
        return;
    }
    // Shut for reading first: from here the later start's acknowledgement either
    // is in already, or fails to send, and that start then reports no hand-over.
    shutdown(connection.socket, SHUT_RD);
    char byte = 0;
    const bool acknowledged = recv(connection.socket, &byte, 1, MSG_DONTWAIT) == 1 && byte == handOverAcknowledged;
    finish(connection, acknowledged);
}

void onDescriptorPauseOver(void*)
{
    pausedForDescriptors = false;
    resumeListener();
}

bool fromThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

void onListener(int, void*)
{
    for (;;) {
        Connection* connection = freeConnection();
        Connection* makingRoom = connection ? nullptr : givingWay();
        if (!connection && !makingRoom)
            break;  // full; a connection that ends or gives way lets the next one in
        const int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays in the backlog and the listener readable:
                // watching it now would only spin.
                pausedForDescriptors = true;
                watchListener(false);
                Fl::add_timeout(descriptorPauseSeconds, onDescriptorPauseOver);
            }
            return;
        }
        if (!fromThisUser(socket)) {
            close(socket);
            continue;
        }
        if (makingRoom) {
            finish(*makingRoom, false);
            connection = makingRoom;
        }
        connection->socket = socket;
        connection->since = Clock::now();
        Fl::add_fd(socket, FL_READ, onReadable, connection);
        Fl::add_timeout(messageSeconds, onDeadline, connection);
        onReadable(socket, connection);  // a later start's folder is there as it connects
    }
    watchListener(false);
}

}  // namespace

void serveHandOvers(int socket, FolderReceiver receiver, void* data)
{
    if (!receiver) {
        folderReceiver = nullptr;
        for (Connection& connection : connections)
            if (connection.socket >= 0)
                closeConnection(connection);
        Fl::remove_timeout(onDescriptorPauseOver);
        Fl::remove_timeout(onQuietOver);
        pausedForDescriptors = false;
    }
    listener = socket;  // a new one comes only after a null receiver stopped the watch
    folderReceiver = receiver;
    receiverData = data;
    resumeListener();
}

void receiveHandOvers(Fl_Window*, FolderReceiver receiver, void* data)
{
    stopServingHandOvers = [] { serveHandOvers(guardListener(), nullptr, nullptr); };
    if (guardListener() >= 0)
        serveHandOvers(guardListener(), receiver, data);
}

}  // namespace platform
