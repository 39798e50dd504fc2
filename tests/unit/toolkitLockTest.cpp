// Threads that hand their results back at the same moment, the first hand-backs
// of their process, right after the lock: each child process here takes the lock,
// lets eight threads go at once, and serves the event loop until all have come.
#include "platform/toolkitLock.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <atomic>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const int threads = 8;
std::atomic<int> arrived{0};

// 0 when every thread's hand-back ran on the event loop within 5 s.
int handBackAtOnce()
{
    if (!platform::takeToolkitLock())
        return 2;
    std::atomic<bool> go{false};
    std::vector<std::thread> started;
    for (int i = 0; i < threads; ++i)
        started.emplace_back([&go] {
            while (!go)
                std::this_thread::yield();
            platform::handToEventLoop([](void*) { ++arrived; }, nullptr);
        });
    go = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (arrived < threads && std::chrono::steady_clock::now() < end)
        Fl::wait(0.05);
    for (std::thread& thread : started)
        thread.join();
    return arrived == threads ? 0 : 1;
}

}  // namespace

TEST(ToolkitLock, FirstHandBacksOfManyThreadsAtOnceAllArrive)
{
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(handBackAtOnce());
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "round " << round << ": " << (WIFSIGNALED(status) ? "signal " : "exit code ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    }
}
