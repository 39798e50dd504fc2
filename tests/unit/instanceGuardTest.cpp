// The one-instance guard on its own: who holds it, where it lives, what it refuses
// to trust, and the hand-over of a later start's folder through it.
#include "platform/instanceGuard.h"
#include "platform/linux/activationToken.h"
#include "platform/toolkitLock.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether another process would be let in as the first instance right now.
bool anotherProcessWouldRun(const char* name)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(platform::acquireInstanceGuard(name) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs code in a child process while this one keeps its event loop going; the child's exit code.
template <class Code>
int inChildWhileServing(Code code)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(code());
    int status = 0;
    for (int i = 0; i < 1000 && waitpid(child, &status, WNOHANG) == 0; ++i)
        Fl::wait(0.01);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

platform::HandOver handOverFromChild(const std::string& folder, int milliseconds = 3000)
{
    return static_cast<platform::HandOver>(inChildWhileServing(
        [&] { return static_cast<int>(platform::handOverToRunningInstance("TQ7conf", folder, milliseconds)); }));
}

struct Received {
    std::vector<std::string> folders;
    std::vector<std::string> tokens;  // the activation token kept for each folder's bringing up
};

bool receive(const std::string& folder, void* data)
{
    static_cast<Received*>(data)->folders.push_back(folder);
    static_cast<Received*>(data)->tokens.push_back(platform::takeActivationToken());
    return true;
}

// Keeps the event loop going for a while, as the running instance does.
void serveFor(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
        Fl::wait(0.01);
}

// A connection to the socket at path made by hand, blocking; -1 when refused.
int connectTo(const std::string& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

class InstanceGuard : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform::takeToolkitLock()); }  // as the program does: checks report through it
    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        const char* savedHome = std::getenv("HOME");
        home = savedHome ? savedHome : "";
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override
    {
        platform::releaseInstanceGuard();
        setenv("HOME", home.c_str(), 1);  // also when a test that moved it failed early
    }
    ScratchDirectory scratch;
    const std::string dir = scratch.path;
    const std::string runtime = dir + "/run";
    std::string home;
};

// Sends message (a folder and its end byte) on connection: true when the answer is "accepted".
bool toldAccepted(int connection, const std::string& message)
{
    send(connection, message.data(), message.size(), MSG_NOSIGNAL);
    char answer = 0;
    return recv(connection, &answer, 1, 0) == 1 && answer == '1';
}

}  // namespace

TEST_F(InstanceGuard, HeldUntilReleasedAndByNameOnly)
{
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    EXPECT_FALSE(anotherProcessWouldRun("TQ7conf"));
    EXPECT_TRUE(anotherProcessWouldRun("OtherTool"));
    struct stat info;
    ASSERT_EQ(lstat((runtime + "/TQ7conf.lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    platform::releaseInstanceGuard();
    EXPECT_TRUE(anotherProcessWouldRun("TQ7conf"));
}

TEST_F(InstanceGuard, WithoutAUsablePlaceEveryStartRunsAndIsToldWhy)
{
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HOME", dir.c_str(), 1);
    ASSERT_EQ(mkdir((dir + "/.cache").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/.cache/tq7conf").c_str(), 0755), 0);  // others may list it: not the guard's
    platform::GuardTrouble trouble;
    EXPECT_TRUE(platform::acquireInstanceGuard("TQ7conf", &trouble));
    EXPECT_TRUE(anotherProcessWouldRun("TQ7conf"));
    EXPECT_EQ(trouble.kind, platform::GuardTrouble::noGuard);
    EXPECT_EQ(trouble.where, dir + "/.cache/tq7conf");
    EXPECT_EQ(trouble.reason, "open to others (mode 0755)");
}

TEST_F(InstanceGuard, ASocketNameInTheWayIsToldAndLaterStartsNameThePlace)
{
    ASSERT_EQ(mkdir((runtime + "/TQ7conf.socket").c_str(), 0700), 0);
    platform::GuardTrouble trouble;
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf", &trouble));
    EXPECT_FALSE(anotherProcessWouldRun("TQ7conf"));  // the guard itself holds
    EXPECT_EQ(trouble.kind, platform::GuardTrouble::noListener);
    EXPECT_EQ(trouble.where, runtime + "/TQ7conf.socket");
    EXPECT_EQ(trouble.reason, "a folder is in the way");
    struct stat info;
    EXPECT_EQ(lstat((runtime + "/TQ7conf.socket").c_str(), &info), 0);  // not removed
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    const std::string place = runtime;
    EXPECT_EQ(inChildWhileServing([&] {
                  const bool first = platform::acquireInstanceGuard("TQ7conf");
                  const platform::HandOver outcome = platform::handOverToRunningInstance("TQ7conf", place, 200);
                  return !first && outcome == platform::HandOver::noAnswer && platform::instanceGuardPlace() == place
                             ? 0
                             : 1;
              }),
              0);
}

TEST_F(InstanceGuard, WithoutARuntimeDirectoryAPrivateOneIsMadeInHome)
{
    struct stat info;
    if (stat(("/run/user/" + std::to_string(geteuid())).c_str(), &info) == 0)
        GTEST_SKIP() << "this user has a /run/user folder, which comes before the cache";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HOME", dir.c_str(), 1);
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    EXPECT_FALSE(anotherProcessWouldRun("TQ7conf"));
    ASSERT_EQ(lstat((dir + "/.cache/tq7conf").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(lstat((dir + "/.cache/tq7conf/TQ7conf.lock").c_str(), &info), 0);
}

TEST_F(InstanceGuard, AFolderHandedOverReachesTheReceiverOnlyWhenItIsAnExistingAbsoluteFolder)
{
    // An instance killed while it held the guard left its socket behind.
    ASSERT_EQ(inChildWhileServing([] { return platform::acquireInstanceGuard("TQ7conf") ? 0 : 1; }), 0);
    struct stat info;
    ASSERT_EQ(lstat((runtime + "/TQ7conf.socket").c_str(), &info), 0);

    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    ASSERT_EQ(lstat((runtime + "/TQ7conf.socket").c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Received received;
    platform::receiveHandOvers(nullptr, receive, &received);

    const std::string card = dir + "/the card";
    ASSERT_EQ(mkdir(card.c_str(), 0700), 0);
    std::ofstream(card + "/time.txt") << "x";
    EXPECT_EQ(handOverFromChild(card), platform::HandOver::taken);
    // The later start may have exited before this loop read its acknowledgement.
    for (int i = 0; i < 200 && received.folders.empty(); ++i)
        Fl::wait(0.01);
    ASSERT_EQ(received.folders, std::vector<std::string>{card});

    const std::string refused[] = {
        "the card", card + "/missing", card + "/time.txt", "/" + std::string(PATH_MAX, 'a'),
        card + std::string(1, '\0') + "x",
    };
    for (const std::string& folder : refused)
        EXPECT_EQ(handOverFromChild(folder), platform::HandOver::refused) << folder;
    EXPECT_EQ(received.folders.size(), 1u);

    // Not received any more (the window has closed): queued, never answered.
    platform::receiveHandOvers(nullptr, nullptr, nullptr);
    EXPECT_EQ(handOverFromChild(card, 300), platform::HandOver::noAnswer);
    EXPECT_EQ(received.folders.size(), 1u);

    platform::releaseInstanceGuard();
    EXPECT_NE(lstat((runtime + "/TQ7conf.socket").c_str(), &info), 0);
}

TEST_F(InstanceGuard, AStartThatFindsTheGuardFreeWhileWaitingHoldsIt)
{
    EXPECT_EQ(platform::handOverToRunningInstance("TQ7conf", dir, 300), platform::HandOver::becameFirst);
    EXPECT_FALSE(anotherProcessWouldRun("TQ7conf"));
}

TEST_F(InstanceGuard, AnotherUsersConnectionIsNeverAnswered)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to connect as another user";
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    Received received;
    platform::receiveHandOvers(nullptr, receive, &received);
    // Opened up, so that only the check on the socket itself stands in the way.
    const std::string socketPath = runtime + "/TQ7conf.socket";
    ASSERT_EQ(chmod(runtime.c_str(), 0711), 0);
    ASSERT_EQ(chmod(socketPath.c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0711), 0);

    const std::string folder = dir;
    // 0: connected, and the connection ended without an answer (the sending may fail
    // already, when the instance has closed it first).
    const int outcome = inChildWhileServing([&] {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 3;
        const int connection = connectTo(socketPath);
        if (connection < 0)
            return 2;
        send(connection, folder.c_str(), folder.size() + 1, MSG_NOSIGNAL);
        char answer;
        return recv(connection, &answer, 1, 0) == 1 ? 1 : 0;
    });
    EXPECT_EQ(outcome, 0);
    serveFor(0.1);
    EXPECT_TRUE(received.folders.empty());
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
}

TEST_F(InstanceGuard, AFolderIsTakenOnlyOnceTheLaterStartHasLearntThatItWas)
{
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    Received received;
    platform::receiveHandOvers(nullptr, receive, &received);
    const std::string socketPath = runtime + "/TQ7conf.socket";
    const std::string message = dir + std::string(1, '\0');

    // Each later start, made by hand, exits 0 when the running instance did to it
    // what it should; the instance then serves on for a while, to show what it took.
    const struct {
        const char* what;
        int (*peer)(int connection, const std::string& message);
        bool taken;
    } peers[] = {
        {"gone before the answer",
         [](int connection, const std::string& folder) {
             return send(connection, folder.data(), folder.size(), MSG_NOSIGNAL) == ssize_t(folder.size()) ? 0 : 1;
         },
         false},
        {"gone after the answer, without acknowledging",
         [](int connection, const std::string& folder) { return toldAccepted(connection, folder) ? 0 : 1; },
         false},
        {"acknowledging after the instance stopped waiting",
         [](int connection, const std::string& folder) {
             if (!toldAccepted(connection, folder))
                 return 1;
             usleep(1500 * 1000);
             return send(connection, "1", 1, MSG_NOSIGNAL) < 0 ? 0 : 2;  // refused: the instance said no more
         },
         false},
        {"acknowledging at once",
         [](int connection, const std::string& folder) {
             if (!toldAccepted(connection, folder))
                 return 1;
             return send(connection, "1", 1, MSG_NOSIGNAL) == 1 ? 0 : 2;
         },
         true},
    };
    for (const auto& p : peers) {
        SCOPED_TRACE(p.what);
        received.folders.clear();
        EXPECT_EQ(inChildWhileServing([&] {
                      const int connection = connectTo(socketPath);
                      return connection < 0 ? 3 : p.peer(connection, message);
                  }),
                  0);
        serveFor(0.2);
        EXPECT_EQ(received.folders, p.taken ? std::vector<std::string>{dir} : std::vector<std::string>{});
    }
}

// A later start sends the token its launcher gave it along with the folder; the
// running instance has it while it takes the folder, and not after.
TEST_F(InstanceGuard, TheLaterStartsActivationTokenComesWithItsFolder)
{
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    Received received;
    platform::receiveHandOvers(nullptr, receive, &received);
    const std::string overLimit(5000, 't');
    const struct {
        const char* xdgActivationToken;
        const char* desktopStartupId;
        std::string token;
    } cases[] = {
        {"wayland-token_1", nullptr, "wayland-token_1"},
        {nullptr, "x11-startup+id", "x11-startup+id"},
        {"wayland-token_2", "x11-startup", "wayland-token_2"},
        {"", "", ""},
        {nullptr, nullptr, ""},
        {nullptr, overLimit.c_str(), ""},  // over the limit: the folder goes alone
    };
    for (const auto& c : cases) {
        received = Received();
        const int outcome = inChildWhileServing([&] {
            for (const auto& [name, value] : {std::pair{"XDG_ACTIVATION_TOKEN", c.xdgActivationToken},
                                              std::pair{"DESKTOP_STARTUP_ID", c.desktopStartupId}})
                value ? setenv(name, value, 1) : unsetenv(name);
            return static_cast<int>(platform::handOverToRunningInstance("TQ7conf", dir, 3000));
        });
        EXPECT_EQ(outcome, static_cast<int>(platform::HandOver::taken)) << c.token;
        for (int i = 0; i < 200 && received.folders.empty(); ++i)
            Fl::wait(0.01);
        EXPECT_EQ(received.folders, std::vector<std::string>{dir}) << c.token;
        EXPECT_EQ(received.tokens, std::vector<std::string>{c.token});
        EXPECT_EQ(platform::takeActivationToken(), "") << "kept past the hand-over";
    }

    // A token cut short, or one over the limit, is refused with its folder.
    received = Received();
    const std::string socketPath = runtime + "/TQ7conf.socket";
    for (const std::string& message : {std::string("\x01token"), "\x01" + overLimit + '\0' + dir + '\0'}) {
        const int answer = inChildWhileServing([&] {
            const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
            if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                return 2;
            send(connection, message.data(), message.size(), MSG_NOSIGNAL);
            shutdown(connection, SHUT_WR);
            char byte = 0;
            return recv(connection, &byte, 1, 0) == 1 && byte == '0' ? 0 : 1;
        });
        EXPECT_EQ(answer, 0) << message.size();
    }
    serveFor(0.1);
    EXPECT_TRUE(received.folders.empty());
    platform::releaseInstanceGuard();
}
