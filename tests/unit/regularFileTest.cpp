#include "platform/regularFile.h"
#include "platform/temporaryName.h"
#include "tests/fileBytes.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::readRegularFile;
using platform::replaceRegularFile;

namespace {

// Serves as user id and as group id.
const uid_t nobody = 65534;
// Both lines are 34 bytes long, so only their content tells old from new, and both exceed the 10
// byte limit set in the file size test.
const std::string newLine = "2021-05-20 14:07:00 motion:0 Y0Y\r\n";
const std::string oldLine = "2019-01-02 03:04:00 motion:1 N1N\r\n";

// The names in a folder, sorted and joined by spaces: a temporary file left behind shows here.
std::string entries(const std::string& folder)
{
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // A folder is listed in no fixed order. Sorting goes by byte value, so capitals come before
    // small letters, as in "TIME.TXT time.txt".
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

std::string kindOf(const std::string& path)
{
    struct stat info;
    // lstat looks at the link itself; stat would report the kind of its target and hide whether
    // the link was replaced.
    if (lstat(path.c_str(), &info) != 0)
        return "missing";
    return S_ISREG(info.st_mode) ? "file" : S_ISLNK(info.st_mode) ? "link" : S_ISDIR(info.st_mode) ? "folder"
         : S_ISFIFO(info.st_mode) ? "fifo" : "other";
}

// Root writes through file modes: the permission cases run as nobody.
bool becomeOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    // The user id goes last: once it is given up, the process may no longer change its groups.
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

// Runs body in a child process, so that what it changes (its user, limits,
// mounts) ends with it, and gives what body returned, or "crashed".
std::string inChild(const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The fork copied the parent's memory, so body sees the variables it captured, but what it
        // assigns to them is lost. Only the returned text reaches the parent.
        const std::string report = body();
        const bool sent = write(channel[1], report.data(), report.size()) == ssize_t(report.size());
        // _exit skips the exit handlers and the flushing of output buffers copied from the parent,
        // which would otherwise print twice.
        _exit(sent ? 0 : 1);
    }
    // The parent's own write end must be closed first, or the read below would never come to the
    // end of the pipe.
    close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(n));
    close(channel[0]);
    int status = 0;
    // Waiting comes after the reading: a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    // A child ended by a signal fails WIFEXITED, so its death shows as "crashed" and not as an
    // empty or partial report.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "crashed";
}

// The outcome of a replace as one line: result, failure text, the file's bytes, the folder's names.
std::string replaceReport(const std::string& folder, const std::string& bytes)
{
    const std::string path = folder + "/time.txt";
    const platform::Result<void> replaced = replaceRegularFile(path.c_str(), bytes);
    return std::string(replaced ? "true" : "false") + " | " + replaced.reason() + " | " + fileBytes(path) + " | " +
           entries(folder);
}

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);  // reachable for the cases run as nobody
        // Fixes the modes of what the tests create: a file asked for with 0666 gets 0644, and a
        // folder asked for with 0755 keeps it.
        savedUmask = umask(022);
    }
    void TearDown() override { umask(savedUmask); }

    ScratchDirectory scratch;
    // Members are initialised in the order of declaration, so scratch must stay above dir, and dir
    // above path.
    const std::string dir = scratch.path;
    const std::string path = dir + "/time.txt";
    mode_t savedUmask = 0;
};

}  // namespace

TEST_F(RegularFile, ReadsOnlyARegularFileOrALinkToOne)
{
    writeBytes(dir + "/real", "line\n");
    const struct {
        const char* kind;
        std::function<bool()> make;
        bool read;
        std::string bytes;
    } cases[] = {
        {"regular file", [&] { writeBytes(path, "line\nmore\n"); return true; }, true, "line\nmore\n"},
        {"empty file", [&] { writeBytes(path, ""); return true; }, true, ""},
        {"link to a regular file", [&] { return symlink("real", path.c_str()) == 0; }, true, "line\n"},
        {"missing", [] { return true; }, false, ""},
        {"dangling link", [&] { return symlink("absent", path.c_str()) == 0; }, false, ""},
        {"folder", [&] { return mkdir(path.c_str(), 0755) == 0; }, false, ""},
        // A blocking open of either would hang here; a read of /dev/zero would never end.
        {"fifo", [&] { return mkfifo(path.c_str(), 0644) == 0; }, false, ""},
        {"link to /dev/zero", [&] { return symlink("/dev/zero", path.c_str()) == 0; }, false, ""},
        {"link to a fifo", [&] { return mkfifo((dir + "/pipe").c_str(), 0644) == 0 && symlink("pipe", path.c_str()) == 0; },
         false, ""},
        // In a folder that tells case apart, this is another name.
        {"only TIME.TXT", [&] { writeBytes(dir + "/TIME.TXT", "line\n"); return true; }, false, ""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(path);
        std::filesystem::remove(dir + "/pipe");
        ASSERT_TRUE(c.make()) << c.kind;
        const platform::Result<std::string> read = readRegularFile(path.c_str(), 4096);
        EXPECT_EQ(bool(read), c.read) << c.kind;
        EXPECT_EQ(read.valueOr("(unread)"), c.read ? c.bytes : "(unread)") << c.kind;
        EXPECT_EQ(read.reason().empty(), c.read) << c.kind << ": " << read.reason();
    }
}

TEST_F(RegularFile, ReadsNoMoreThanTheLimit)
{
    writeBytes(path, std::string(10000, 'x'));
    const platform::Result<std::string> limited = readRegularFile(path.c_str(), 4096);
    ASSERT_TRUE(limited);
    EXPECT_EQ(*limited, std::string(4096, 'x'));
    const platform::Result<std::string> whole = readRegularFile(path.c_str(), 20000);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), 10000u);
}

TEST_F(RegularFile, ReplacesWhatIsThereOrRefusesAtOnce)
{
    writeBytes(dir + "/elsewhere", oldLine);
    const struct {
        const char* kind;
        std::function<bool()> make;
        std::string report;  // result | failure | bytes of time.txt | names in the folder
        const char* kindAfter;
    } cases[] = {
        {"missing", [] { return true; }, "true |  | " + newLine + " | elsewhere time.txt", "file"},
        {"longer file", [&] { writeBytes(path, std::string(500, 'x')); return true; },
         "true |  | " + newLine + " | elsewhere time.txt", "file"},
        {"link", [&] { return symlink("elsewhere", path.c_str()) == 0; },
         "true |  | " + newLine + " | elsewhere time.txt", "file"},
        {"dangling link", [&] { return symlink("absent", path.c_str()) == 0; },
         "true |  | " + newLine + " | elsewhere time.txt", "file"},
        {"link to a device", [&] { return symlink("/dev/full", path.c_str()) == 0; },
         "true |  | " + newLine + " | elsewhere time.txt", "file"},
        {"folder", [&] { return mkdir(path.c_str(), 0755) == 0; }, "false | Is a directory |  | elsewhere time.txt",
         "folder"},
        // An open for writing would wait for a reader here.
        {"fifo", [&] { return mkfifo(path.c_str(), 0644) == 0; },
         "false | Not a regular file |  | elsewhere time.txt", "fifo"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(path);
        ASSERT_TRUE(c.make()) << c.kind;
        EXPECT_EQ(replaceReport(dir, newLine), c.report) << c.kind;
        EXPECT_EQ(kindOf(path), c.kindAfter) << c.kind;
        EXPECT_EQ(fileBytes(dir + "/elsewhere"), oldLine) << c.kind << ": a link's target is never written";
    }
    const platform::Result<void> inMissing = replaceRegularFile((dir + "/missing/time.txt").c_str(), newLine);
    EXPECT_FALSE(inMissing);
    EXPECT_EQ(inMissing.reason(), "No such file or directory");
}

TEST_F(RegularFile, TheNewFileTakesTheOldOnesPlaceAndMode)
{
    writeBytes(path, oldLine);
    // 0640 differs from the 0644 that the umask would give a new file, so finding it afterwards
    // means the mode was carried over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    struct stat before, after;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_TRUE(replaceRegularFile(path.c_str(), newLine));
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(fileBytes(path), newLine);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // A new file made while the old one still exists cannot share its inode number, so equal
    // numbers would mean the old file was written over.
    EXPECT_NE(after.st_ino, before.st_ino) << "rewritten in place, not replaced";

    std::filesystem::remove(path);
    ASSERT_TRUE(replaceRegularFile(path.c_str(), newLine));
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0644u) << "a new file gets what the umask leaves";
}

TEST_F(RegularFile, KeepsTheOwnerWhenRootReplacesAUsersFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    writeBytes(path, oldLine);
    // A file created by root would belong to root, so the owner has to be carried over to the new
    // file.
    ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
    ASSERT_TRUE(replaceRegularFile(path.c_str(), newLine));
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, nobody);
    EXPECT_EQ(after.st_gid, nobody);
}

TEST_F(RegularFile, PermissionsDecideAsForAnOrdinaryUser)
{
    const bool root = geteuid() == 0;
    // The user who does the replacing: nobody when the tests run as root, otherwise whoever runs
    // them.
    const uid_t user = root ? nobody : geteuid();
    // Write permission on the file itself is required, even where the folder would allow a rename
    // over it: the first two cases are refused in a folder the user owns. In a read-only folder no
    // temporary file can be made, so the user's own file is rewritten in place and keeps its
    // inode. In the sticky folder the temporary file can be made but not renamed, and the listing
    // shows that it is removed again.
    const struct {
        const char* situation;
        bool needsRoot;
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;  // 0: no file
        uid_t fileOwner;
        std::string report;
        bool sameFile;  // rewritten in place, or not touched at all
    } cases[] = {
        {"own read-only file", false, 0755, user, 0444, user,
         "false | Permission denied | " + oldLine + " | time.txt", true},
        {"someone else's file", true, 0755, user, 0644, 0, "false | Permission denied | " + oldLine + " | time.txt",
         true},
        {"no file in a read-only folder", false, 0555, user, 0, user, "false | Permission denied |  | ", true},
        {"own file in a read-only folder", false, 0555, user, 0644, user, "true |  | " + newLine + " | time.txt",
         true},
        // The rename itself fails: a shared folder where only a file's owner may replace it.
        {"someone else's writable file in a sticky folder", true, 01777, 0, 0666, 0,
         "false | Operation not permitted | " + oldLine + " | time.txt", true},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && !root)
            continue;  // an ordinary user cannot make someone else's file
        // The case's index names its folder, so no case meets the modes or files of another.
        const std::string folder = dir + "/" + std::to_string(&c - cases);
        const std::string file = folder + "/time.txt";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        struct stat before = {};
        if (c.fileMode) {
            writeBytes(file, oldLine);
            ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
            if (root) {
                ASSERT_EQ(chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
            }
            ASSERT_EQ(stat(file.c_str(), &before), 0);
        }
        if (root) {
            ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        }
        // The folder's mode is set last, because in a 0555 folder an ordinary user could not have
        // created the file above.
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        // Dropping root cannot be undone, so it happens in the child; the parent still needs root
        // to set up the next case.
        EXPECT_EQ(inChild([&] { return becomeOrdinaryUser() ? replaceReport(folder, newLine) : "no user"; }), c.report)
            << c.situation;
        struct stat after = {};
        if (c.fileMode && stat(file.c_str(), &after) == 0) {
            EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile) << c.situation;
            EXPECT_EQ(after.st_mode & 07777, c.fileMode) << c.situation;
        }
        chmod(folder.c_str(), 0755);  // so that the scratch directory can go
    }
}

TEST_F(RegularFile, AFullFileSystemLeavesTheOldBytes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a file system";
    // A tiny file system in a mount namespace of the child's own, so nothing outlives the test.
    const std::string report = inChild([&]() -> std::string {
        // Making the mounts private keeps the tmpfs from spreading back to the namespace the child
        // came from. The order counts: before unshare, the change would hit the parent's own
        // mounts.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
            return "skip";
        // Written after the mount, which hides whatever the folder held before.
        writeBytes(path, oldLine);
        std::ofstream fill(dir + "/fill", std::ios::binary);
        const std::string block(4096, 'f');
        // Up to 64 KiB go into a file system of 16 KiB, so it does fill up. The flush after each
        // block makes the failure show in the stream, which ends the loop.
        for (int i = 0; i < 16 && fill; ++i)
            fill.write(block.data(), std::streamsize(block.size())).flush();
        return replaceReport(dir, newLine);
    });
    // The child can only hand back text, so the parent has to do the skipping.
    if (report == "skip")
        GTEST_SKIP() << "no tmpfs could be mounted";
    EXPECT_EQ(report, "false | No space left on device | " + oldLine + " | fill time.txt");
}

TEST_F(RegularFile, AFileSizeLimitLeavesTheOldBytes)
{
    writeBytes(path, oldLine);
    // The signal's default handling would end the program at the write.
    const std::string report = inChild([&] {
        // Should the replace let the signal through, the child dies and the report reads
        // "crashed". The expected failure text therefore shows that the signal was dealt with.
        std::signal(SIGXFSZ, SIG_DFL);
        // Only 10 of the line's 34 bytes would fit. The limit applies to files, so the report
        // still passes through the pipe.
        const rlimit limit = {10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        return replaceReport(dir, newLine);
    });
    EXPECT_EQ(report, "false | File too large | " + oldLine + " | time.txt");
}

TEST_F(RegularFile, ARewriteInPlaceThatFailsPutsTheOldBytesBack)
{
    // A folder that takes no new file: the file is rewritten in place, and a
    // longer line that the size limit cuts midway must not stay half written,
    // nor a shorter old file's start stay with the new line's tail.
    const std::string longer = newLine.substr(0, newLine.size() - 2) + " and more\r\n";
    const struct {
        const char* situation;
        std::string before;
        std::string bytes;
        rlim_t limit;
    } cases[] = {
        {"a longer line cut by the limit", oldLine, longer, rlim_t(oldLine.size() + 4)},
        {"a line longer than the old file cut at its end", oldLine.substr(0, 20) + "\r\n", newLine, 22},
    };
    for (const auto& c : cases) {
        const std::string folder = dir + "/" + std::to_string(&c - cases);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        writeBytes(folder + "/time.txt", c.before);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
            ASSERT_EQ(chown((folder + "/time.txt").c_str(), nobody, nobody), 0);
        }
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const std::string report = inChild([&] {
            if (!becomeOrdinaryUser())
                return std::string("no user");
            const rlimit limit = {c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &limit);
            return replaceReport(folder, c.bytes);
        });
        EXPECT_EQ(report, "false | File too large | " + c.before + " | time.txt") << c.situation;
        chmod(folder.c_str(), 0755);
    }
}

TEST_F(RegularFile, AFileWithoutAWriteBitIsRefusedForEveryUserRootIncluded)
{
    for (const mode_t mode : {0444, 0555, 0400}) {
        // An ordinary user could not open the previous round's read-only file to write the old
        // line again.
        std::filesystem::remove(path);
        writeBytes(path, oldLine);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        // Root passes the kernel's permission check whatever the mode, so for root this refusal
        // has to come from a look at the write bits.
        EXPECT_EQ(replaceReport(dir, newLine), "false | Permission denied | " + oldLine + " | time.txt") << mode;
    }
}

// A temporary name as a replace makes it, with four letters of the test's choice.
std::string temporaryNamed(const char (&four)[5])
{
    // The letters are read as digits in the given base, the last one first, so four[0] ends up as
    // the lowest digit. For "aB3x" the order is x, 3, B, a. temporarySuffix then turns the number
    // into the ending of the name.
    unsigned long long random = 0;
    for (int i = 3; i >= 0; --i)
        random = random * platform::temporaryDetail::base + platform::temporaryDetail::valueOf((unsigned char)four[i]);
    return ".time.txt." + platform::temporarySuffix(random);
}

// Only this user's own leftovers go: what a replace killed before its rename
// leaves, a small regular file with one link, not recent and not locked. Every
// other entry of the temporary pattern, and every other name, stays: also one
// of six letters whose last two do not check the others (".time.txt.backup").
TEST_F(RegularFile, TheCleanUpRemovesOnlyOwnLeftovers)
{
    writeBytes(path, oldLine);
    const auto made = [&](const std::string& name, const std::string& bytes, bool old) {
        const std::string at = dir + "/" + name;
        writeBytes(at, bytes);
        const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        if (old) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda
            // returns the path.
            EXPECT_EQ(utimensat(AT_FDCWD, at.c_str(), hourAgo, 0), 0);
        }
        return at;
    };
    // notes.txt is created further down, as the second name of a hard link.
    std::vector<std::string> kept = {"notes.txt", "time.txt"};
    // Notes a name as expected to survive and hands it on, so that creating an entry and expecting
    // it are one expression.
    const auto keptAs = [&](const std::string& name) {
        kept.push_back(name);
        return name;
    };
    // The one entry not passed through keptAs: old, small, unlocked and with a single link.
    made(temporaryNamed("aB3x"), newLine, true);  // removed
    made(keptAs(temporaryNamed("rEc3")), newLine, false);  // a replace at work may have made it just now
    // The lock belongs to this open file and would end with its closing, so the descriptor stays
    // open until the replace is done.
    const int locked = open(made(keptAs(temporaryNamed("L0ck")), newLine, true).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);  // a replace at work holds it
    made(keptAs(temporaryNamed("Larg")), std::string(5000, 'x'), true);  // no line of ours
    // The second name brings the link count to 2; age, size and owner would otherwise mark the
    // file as a leftover.
    ASSERT_EQ(link(made(keptAs(temporaryNamed("Link")), newLine, true).c_str(), (dir + "/notes.txt").c_str()), 0);
    ASSERT_EQ(symlink("elsewhere", (dir + "/" + keptAs(temporaryNamed("Q1w2"))).c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/" + keptAs(temporaryNamed("F1f0"))).c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/" + keptAs(temporaryNamed("fold"))).c_str(), 0755), 0);
    if (geteuid() == 0) {  // another user's, in a folder where root may remove anything
        ASSERT_EQ(chown(made(keptAs(temporaryNamed("Othe")), newLine, true).c_str(), nobody, nobody), 0);
    }
    // These are old and small too, so only the name keeps them: three letters, seven letters, a
    // hyphen, a failed check, another file's name, and no leading dot.
    for (const char* name : {".time.txt.abc", ".time.txt.abcdefg", ".time.txt.ab-cde", ".time.txt.backup",
                             ".other.txt.aB3xYz", "time.txt.aB3xYz"})
        made(keptAs(name), newLine, true);
    std::sort(kept.begin(), kept.end());
    std::string listing;
    for (const std::string& name : kept)
        listing += (listing.empty() ? "" : " ") + name;
    // The exact listing proves three things at once: the leftover is gone, the kept entries are
    // still there, and the replace left no temporary file of its own.
    EXPECT_EQ(replaceReport(dir, newLine), "true |  | " + newLine + " | " + listing);
    close(locked);
}

TEST_F(RegularFile, ANameDifferingInCaseIsAnotherFileInACaseSensitiveFolder)
{
    writeBytes(dir + "/TIME.TXT", oldLine);
    EXPECT_EQ(replaceReport(dir, newLine), "true |  | " + newLine + " | TIME.TXT time.txt");
    EXPECT_EQ(fileBytes(dir + "/TIME.TXT"), oldLine);
}

TEST_F(RegularFile, AFolderReachedThroughALinkIsNotWritten)
{
    ASSERT_EQ(mkdir((dir + "/real").c_str(), 0755), 0);
    ASSERT_EQ(symlink("real", (dir + "/card").c_str()), 0);
    const platform::Result<void> throughLink = replaceRegularFile((dir + "/card/time.txt").c_str(), newLine);
    EXPECT_FALSE(throughLink);
    EXPECT_EQ(throughLink.reason(), "Not a directory");
    EXPECT_EQ(entries(dir + "/real"), "");
}
