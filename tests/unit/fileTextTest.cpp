// The reader of small system files: the whole file however it arrives in chunks,
// and the system's reason, not an empty text, when there is nothing to read.
#include "platform/linux/fileText.h"
#include "tests/scratchDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(file);
}

}  // namespace

TEST(FileText, ReadsTheWholeFileOrSaysWhyNot)
{
    ScratchDirectory scratch;
    const std::string dir = scratch.path;
    std::string long_;
    for (int i = 0; long_.size() < 10000; ++i)
        long_ += std::to_string(i) + " ";  // more than one read's chunk, no two chunks alike
    writeFile(dir + "/long", long_);
    writeFile(dir + "/empty", "");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);

    const struct {
        const char* name;
        bool read;
        std::string textOrReason;
    } cases[] = {
        {"long", true, long_},
        {"empty", true, ""},
        {"fifo", true, ""},  // no writer: at its end at once, not waiting for one
        {"missing", false, "No such file or directory"},
        {"folder", false, "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Result<std::string> text = platform::fileText(dir + "/" + c.name);
        EXPECT_EQ(static_cast<bool>(text), c.read);
        EXPECT_EQ(text ? *text : text.reason(), c.textOrReason);
    }
}
