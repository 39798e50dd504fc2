#include "platform/windowLibrary.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace platform {

namespace {

const char* const fileName = "tq7window.so";

// The folder of the running program, from the kernel: no search path, nothing the
// environment names, chooses the code that is loaded.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Installed, the library is in its folder under the library folder; in the build,
// beside the program.
std::string libraryPath()
{
    const std::string folder = programFolder();
    const std::string installed = folder + "/" TQ7_WINDOW_LIBRARY_FOLDER "/" + fileName;
    if (access(installed.c_str(), F_OK) == 0)
        return installed;
    return folder + "/" + fileName;
}

}  // namespace

std::string windowLibraryPath()
{
    static const std::string path = libraryPath();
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
