#include "ui/backgroundWork.h"

#include "platform/toolkitLock.h"

// What the job's thread hands to the event loop. The event loop's thread alone
// reads or changes it; a BackgroundWork that goes first leaves it without an owner.
struct BackgroundWork::Ending {
    BackgroundWork* owner;
};

BackgroundWork::~BackgroundWork()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (ending)
        ending->owner = nullptr;  // freed where it arrives, if it ever does
}

bool BackgroundWork::start(std::function<void()> job, std::function<void()> whenEnded)
{
    if (runs())
        return false;
    ended = std::move(whenEnded);
    ending = new Ending{this};
    Ending* sent = ending;
    thread = std::thread([this, job = std::move(job), sent] {
        job();
        platform::handToEventLoop(arrive, sent, &stopping);
    });
    return true;
}

void BackgroundWork::arrive(void* data)
{
    Ending* arrived = static_cast<Ending*>(data);
    BackgroundWork* owner = arrived->owner;
    delete arrived;
    if (!owner)
        return;
    owner->ending = nullptr;
    owner->thread.join();  // it has handed this over: it ends at once
    const std::function<void()> whenEnded = std::move(owner->ended);
    owner->ended = nullptr;
    whenEnded();  // may start the next job, or open a dialog
}
