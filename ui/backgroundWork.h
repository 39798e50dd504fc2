// The window's work on a card (a Write, an eject) on a thread of its own, so
// that the event loop goes on drawing and taking keys while a slow card syncs.
// One job at a time; how it ended is handed to the event loop's thread, where
// the window may use it. The toolkit's lock must have been taken
// (platform::takeToolkitLock) before the first job.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class BackgroundWork {
public:
    BackgroundWork() = default;
    // Waits for a job that still runs; its ending is then dropped.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs job on a thread of its own; job must not touch the toolkit. ended
    // is called in the event loop once job has returned. False, with nothing
    // started, while another job runs.
    bool start(std::function<void()> job, std::function<void()> ended);
    // From start until ended is called.
    bool runs() const { return ending != nullptr; }

private:
    struct Ending;
    static void arrive(void* ending);

    std::thread thread;
    std::function<void()> ended;
    Ending* ending = nullptr;  // on its way to the event loop, or waiting there
    std::atomic<bool> stopping{false};
};
