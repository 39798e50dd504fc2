// Where the guard of a user lives when the environment is odd: a folder that
// cannot be trusted is passed over for the next one, and where none is left the
// last one tried is named with its reason.
#include "platform/linux/guardPlace.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The owner given to files that must not be the tester's own. Cases that use it set needsRoot,
// because an ordinary user may not give a file away.
const uid_t otherUser = 65534;

// Points HOME into a scratch folder, so that the cache the guard falls back on lies there and not
// in the tester's home. XDG_RUNTIME_DIR is left for each test to set.
class GuardPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With an empty dir the paths built from it would be "/home" and "/run" of the real
        // system.
        ASSERT_FALSE(dir.empty());
        struct stat info;
        if (stat(("/run/user/" + std::to_string(geteuid())).c_str(), &info) == 0)
            GTEST_SKIP() << "this user has a /run/user folder, which would be used before the cache";
        const char* savedHome = std::getenv("HOME");
        // Copied at once, since the pointer from getenv may not outlast the setenv below.
        home = savedHome ? savedHome : "";
        const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
        runtimeBefore = savedRuntime ? savedRuntime : "";
        // Tells an unset variable from an empty one, which runtimeBefore cannot: both leave it "".
        hadRuntime = savedRuntime != nullptr;
        ASSERT_EQ(mkdir(fakeHome.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        setenv("HOME", fakeHome.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", home.c_str(), 1);
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", runtimeBefore.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // Members are initialised in the order declared, so scratch has to stay above dir, and dir
    // above the paths made from it.
    ScratchDirectory scratch;
    const std::string dir = scratch.path;
    const std::string fakeHome = dir + "/home";
    const std::string runtime = dir + "/run";
    const std::string cache = fakeHome + "/.cache/tq7conf";
    std::string home, runtimeBefore;
    bool hadRuntime = false;
};

struct Case {
    const char* what;
    bool needsRoot;
    const char* runtime;  // XDG_RUNTIME_DIR; a leading "@" stands for the case's scratch folder
    void (*prepare)(const std::string& scratch);  // with scratch/run made 0700, or null
};

// lchown changes a link itself, not its target. A failed ASSERT here leaves only this helper; the
// calling case goes on.
void own(const std::string& path, uid_t user) { ASSERT_EQ(lchown(path.c_str(), user, user), 0) << path; }

}  // namespace

// No case makes ~/.cache, so the first one also shows that openGuardPlace creates the cache folder
// itself.
TEST_F(GuardPlace, AnUntrustworthyRuntimeFolderIsPassedOverForTheCache)
{
    const Case cases[] = {
        {"/tmp", false, "/tmp", nullptr},
        {"missing", false, "@/missing", nullptr},
        {"relative", false, "run", nullptr},
        {"mode 0755", false, "@/run", [](const std::string& d) { chmod((d + "/run").c_str(), 0755); }},
        {"a link to a private folder", false, "@/link",
         [](const std::string& d) { symlink((d + "/run").c_str(), (d + "/link").c_str()); }},
        {"another user's", true, "@/run", [](const std::string& d) { own(d + "/run", otherUser); }},
        {"the lock file a link", false, "@/run",
         [](const std::string& d) { symlink((d + "/planted").c_str(), (d + "/run/TQ7conf.lock").c_str()); }},
        {"the lock file a folder", false, "@/run",
         [](const std::string& d) { mkdir((d + "/run/TQ7conf.lock").c_str(), 0700); }},
        {"the lock file another user's", true, "@/run",
         [](const std::string& d) {
             const std::string lock = d + "/run/TQ7conf.lock";
             close(open(lock.c_str(), O_CREAT | O_WRONLY, 0666));
             // The umask narrows the mode given to open (0666 under 022 becomes 0644); chmod sets
             // it exactly.
             chmod(lock.c_str(), 0666);
             own(lock, otherUser);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue;
        // A fresh folder for each case, so that a mode, owner or link set by one does not reach
        // the next.
        ScratchDirectory caseScratch;
        const std::string d = caseScratch.path;
        ASSERT_EQ(mkdir((d + "/run").c_str(), 0700), 0);
        if (c.prepare)
            c.prepare(d);
        // "@/run" becomes d + "/run"; "run" and "/tmp" are passed on unchanged.
        const std::string folder = c.runtime[0] == '@' ? d + (c.runtime + 1) : c.runtime;
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        std::string tried;
        const platform::Result<platform::GuardPlace> place = platform::openGuardPlace("TQ7conf", tried);
        // On failure the reason takes the path's place, so the mismatch prints why no place was
        // found.
        EXPECT_EQ(place ? place->path : place.reason(), cache);
        EXPECT_TRUE(place && place->lockFile);
        struct stat info;
        EXPECT_NE(lstat((d + "/planted").c_str(), &info), 0);  // no link was followed to make it
    }

    // The counter-check: a private folder is used, so the cases above fell back because of their
    // folder and not because the variable is ignored.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::string tried;
    const platform::Result<platform::GuardPlace> usable = platform::openGuardPlace("TQ7conf", tried);
    EXPECT_EQ(usable ? usable->path : usable.reason(), runtime);
}

TEST_F(GuardPlace, WithNoUsableFolderTheLastOneTriedIsNamedWithItsReason)
{
    const std::string dotCache = fakeHome + "/.cache";
    const struct {
        const char* what;
        bool needsRoot;
        // Not a plain pointer as in Case, because these lambdas capture the paths they work on.
        std::function<void()> prepare;
        std::string where;
        std::string reason;
    } cases[] = {
        {"~/.cache a link", false, [&] { symlink(dir.c_str(), dotCache.c_str()); }, dotCache, "a symbolic link"},
        {"~/.cache another user's", true,
         [&] {
             mkdir(dotCache.c_str(), 0755);
             own(dotCache, otherUser);
         },
         dotCache, "owned by another user"},
        {"~/.cache/tq7conf 0755", false,
         [&] {
             // The parent may be 0755: the refusal expected below names tq7conf, not .cache.
             mkdir(dotCache.c_str(), 0755);
             mkdir(cache.c_str(), 0755);
         },
         cache, "open to others (mode 0755)"},
        {"~/.cache/tq7conf another user's", true,
         [&] {
             mkdir(dotCache.c_str(), 0755);
             mkdir(cache.c_str(), 0700);
             own(cache, otherUser);
         },
         cache, "owned by another user"},
        {"~/.cache/tq7conf a link", false,
         [&] {
             mkdir(dotCache.c_str(), 0755);
             // The target is a private folder of the same user, so being a link is the only ground
             // for refusal.
             symlink(runtime.c_str(), cache.c_str());
         },
         cache, "a symbolic link"},
        {"the lock file a folder", false,
         [&] {
             mkdir(dotCache.c_str(), 0755);
             mkdir(cache.c_str(), 0700);
             mkdir((cache + "/TQ7conf.lock").c_str(), 0700);
         },
         cache + "/TQ7conf.lock", "a folder"},
    };
    // Leaves the cache as the only candidate, as SetUp skips the test where /run/user has a folder
    // for this user.
    unsetenv("XDG_RUNTIME_DIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue;
        // Clears what the previous case left. remove_all deletes a link without following it,
        // which matters after the first case: its .cache points at the whole scratch folder.
        std::filesystem::remove_all(dotCache);
        c.prepare();
        std::string tried;
        const platform::Result<platform::GuardPlace> place = platform::openGuardPlace("TQ7conf", tried);
        EXPECT_FALSE(place);
        EXPECT_EQ(tried, c.where);
        EXPECT_EQ(place.reason(), c.reason);
    }
}
