// The one-instance guard on its own: who holds it, where it lives, and what it refuses to trust.
#include "platform/instanceGuard.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
