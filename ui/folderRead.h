// The read of a folder's "time.txt" on a thread of its own, so that the window
// goes on drawing and taking keys while a slow or hung folder answers. A newer
// read replaces one that has not answered: the older answer is dropped when it
// comes, and its thread is left to end whenever the folder lets it. The
// toolkit's lock must have been taken (platform::takeToolkitLock) before the first read.
#pragma once

#include "settings/cameraSettings.h"

#include <functional>
#include <memory>
#include <string>

class FolderRead {
public:
    using Done = std::function<void(const CameraSettings& read, bool loaded)>;

    FolderRead() = default;
    ~FolderRead();  // an answer still to come is dropped
    FolderRead(const FolderRead&) = delete;
    FolderRead& operator=(const FolderRead&) = delete;

    // Reads path (loadSettings); done runs in the event loop with what was read,
    // unless a later start came first.
    void start(const std::string& path, Done done);

private:
    struct Pending;
    static void arrive(void* pending);

    std::shared_ptr<Pending> pending;
};
