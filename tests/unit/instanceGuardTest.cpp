// The one-instance guard on its own: who holds it, where it lives, what it refuses
// to trust, and the hand-over of a later start's folder through it.
#include "platform/instanceGuard.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <climits>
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
    bool take = true;
};

bool receive(const std::string& folder, void* data)
{
    Received* received = static_cast<Received*>(data);
    received->folders.push_back(folder);
    return received->take;
}

class InstanceGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override { platform::releaseInstanceGuard(); }
    ScratchDirectory scratch;
    const std::string dir = scratch.path;
    const std::string runtime = dir + "/run";
};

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

TEST_F(InstanceGuard, AnUntrustworthyPlaceCountsAsFirstInstance)
{
    // Each of these gives no guard at all, so every start runs; none is followed or created.
    const std::string target = dir + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);

    ASSERT_EQ(chmod(runtime.c_str(), 0777), 0);  // others could plant the lock file
    EXPECT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    EXPECT_TRUE(anotherProcessWouldRun("TQ7conf"));
    platform::releaseInstanceGuard();
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);

    ASSERT_EQ(symlink((target + "/planted").c_str(), (runtime + "/TQ7conf.lock").c_str()), 0);
    EXPECT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    EXPECT_TRUE(anotherProcessWouldRun("TQ7conf"));
    platform::releaseInstanceGuard();
    struct stat info;
    EXPECT_NE(lstat((target + "/planted").c_str(), &info), 0);

    const std::string linkedRuntime = dir + "/linkedRun";
    ASSERT_EQ(symlink(target.c_str(), linkedRuntime.c_str()), 0);
    setenv("XDG_RUNTIME_DIR", linkedRuntime.c_str(), 1);
    EXPECT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    EXPECT_TRUE(anotherProcessWouldRun("TQ7conf"));
    EXPECT_NE(lstat((target + "/TQ7conf.lock").c_str(), &info), 0);
}

TEST_F(InstanceGuard, WithoutARuntimeDirectoryAPrivateOneIsMadeInHome)
{
    unsetenv("XDG_RUNTIME_DIR");
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", dir.c_str(), 1);
    ASSERT_TRUE(platform::acquireInstanceGuard("TQ7conf"));
    EXPECT_FALSE(anotherProcessWouldRun("TQ7conf"));
    struct stat info;
    ASSERT_EQ(lstat((dir + "/.cache/tq7conf").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(lstat((dir + "/.cache/tq7conf/TQ7conf.lock").c_str(), &info), 0);
    setenv("HOME", home.c_str(), 1);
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
    ASSERT_EQ(received.folders, std::vector<std::string>{card});

    const std::string refused[] = {
        "the card", card + "/missing", card + "/time.txt", "/" + std::string(PATH_MAX, 'a'),
        card + std::string(1, '\0') + "x",
    };
    for (const std::string& folder : refused)
        EXPECT_EQ(handOverFromChild(folder), platform::HandOver::refused) << folder;
    EXPECT_EQ(received.folders.size(), 1u);

    received.take = false;  // the window could not take it
    EXPECT_EQ(handOverFromChild(card), platform::HandOver::refused);
    EXPECT_EQ(received.folders.size(), 2u);

    // Not received any more (the window has closed): queued, never answered.
    platform::receiveHandOvers(nullptr, nullptr, nullptr);
    EXPECT_EQ(handOverFromChild(card, 300), platform::HandOver::noAnswer);
    EXPECT_EQ(received.folders.size(), 2u);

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
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 2;
        send(connection, folder.data(), folder.size(), MSG_NOSIGNAL);
        shutdown(connection, SHUT_WR);
        char answer;
        return recv(connection, &answer, 1, 0) == 1 ? 1 : 0;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(received.folders.empty());
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
}
