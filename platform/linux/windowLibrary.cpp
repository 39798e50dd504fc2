#include "platform/windowLibrary.h"

#include "platform/linux/programFolder.h"

#include <dlfcn.h>
#include <unistd.h>

namespace platform {

namespace {

const char* const fileName = "tq7window.so";

}  // namespace

// Installed, the library is in its folder under the library folder; in the build,
// beside the program.
std::string windowLibraryPath()
{
    static const std::string path = [] {
        const std::string folder = programFolder();
        const std::string installed = folder + "/" TQ7_WINDOW_LIBRARY_FOLDER "/" + fileName;
        return access(installed.c_str(), F_OK) == 0 ? installed : folder + "/" + fileName;
    }();
    return path;
}

Result<void*> windowLibrarySymbol(const char* name)
{
    static void* library = nullptr;
    if (!library) {
        library = dlopen(windowLibraryPath().c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return Failure{dlerror()};
    }
    dlerror();
    void* symbol = dlsym(library, name);
    if (!symbol)
        return Failure{windowLibraryPath() + ": " + name + ": " + "not found"};
    return symbol;
}

}  // namespace platform
