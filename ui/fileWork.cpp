#include "ui/fileWork.h"

#include "platform/toolkitLock.h"

// What the job's thread hands to the event loop. The event loop's thread alone
// reads or changes it; a FileWork that goes first leaves it without an owner.
struct FileWork::Ending {
    FileWork* owner;
};

FileWork::~FileWork()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (ending)
        ending->owner = nullptr;  // freed where it arrives, if it ever does
}

bool FileWork::start(std::function<void()> job, std::function<void()> whenEnded)
{
    if (runs())
        return false;
    ended = std::move(whenEnded);
    ending = new Ending{this};
    Ending* handedOver = ending;
    thread = std::thread([this, job = std::move(job), handedOver] {
        job();
        platform::handToEventLoop(arrive, handedOver, &stopping);
    });
    return true;
}

void FileWork::arrive(void* data)
{
    Ending* arrived = static_cast<Ending*>(data);
    FileWork* owner = arrived->owner;
    delete arrived;
    if (!owner)
        return;
    owner->ending = nullptr;
    owner->thread.join();  // it has handed this over: it ends at once
    const std::function<void()> whenEnded = std::move(owner->ended);
    owner->ended = nullptr;
    whenEnded();  // may start the next job, or open a dialog
}
