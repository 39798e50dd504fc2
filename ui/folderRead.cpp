/*
 * Reads settings on a detached thread, so a folder that hangs holds up neither the event loop nor
 * the destructor; only the latest start gets its answer.
 */
#include "ui/folderRead.h"

#include "platform/toolkitLock.h"

#include <thread>

// Shared by the reading thread and the event loop; owner is the event loop's alone.
struct FolderRead::Pending {
    FolderRead* owner;
    Done done;
    CameraSettings read;
    bool loaded = false;
};

FolderRead::~FolderRead()
{
    if (pending)
        pending->owner = nullptr;
}

void FolderRead::start(const std::string& path, Done done)
{
    if (pending)
        pending->owner = nullptr;  // replaced: its answer is dropped
    pending = std::make_shared<Pending>(Pending{this, std::move(done), {}, false});
    std::thread([path, reading = pending] {
        reading->loaded = loadSettings(reading->read, path.c_str());
        // The shared_ptr on the heap carries a reference through the void pointer; arrive deletes
        // it.
        platform::handToEventLoop(arrive, new std::shared_ptr<Pending>(reading));
    }).detach();
}

void FolderRead::arrive(void* data)
{
    const std::shared_ptr<Pending> arrived = *static_cast<std::shared_ptr<Pending>*>(data);
    delete static_cast<std::shared_ptr<Pending>*>(data);
    FolderRead* owner = arrived->owner;
    if (!owner || owner->pending != arrived)
        return;
    // Cleared before done runs: done may call start, whose new pending must stay.
    owner->pending.reset();
    arrived->done(arrived->read, arrived->loaded);
}
