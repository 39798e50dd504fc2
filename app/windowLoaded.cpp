/*
 * Fetches the window's entry from a library at run time and calls it. windowEntry compares the
 * library's version with this program's before it looks up the function; a failure comes back as a
 * reason, which runWindowPart reports before it returns 1.
 */
#include "app/errorLine.h"
#include "app/windowEntry.h"
#include "app/windowPart.h"

#include "platform/texts.h"
#include "platform/windowLibrary.h"
#include "tq7version.h"

#include <cstring>
#include <string>

namespace {

// The window's entry, from a library of this very version: one of another would
// take this program's structures in another layout.
platform::Result<WindowEntry> windowEntry()
{
    const platform::Result<void*> version = platform::windowLibrarySymbol(windowVersionName);
    if (!version)
        return platform::Failure{version.reason()};
    // The symbol is a character array, so its address is already the text, with no pointer to
    // follow.
    const char* libraryVersion = static_cast<const char*>(*version);
    if (std::strcmp(libraryVersion, TQ7_VERSION_TEXT) != 0)
        return platform::Failure{filled(tr("%s is of version %s, this program of %s"),
                                        {platform::windowLibraryPath(), libraryVersion, TQ7_VERSION_TEXT})};
    const platform::Result<void*> entry = platform::windowLibrarySymbol(windowEntryName);
    if (!entry)
        return platform::Failure{entry.reason()};
    // The compiler cannot check this cast: WindowEntry has to match the declaration of
    // tq7ShowWindow.
    return reinterpret_cast<WindowEntry>(*entry);
}

}  // namespace

int runWindowPart(const StartFolder& start)
{
    const platform::Result<WindowEntry> entry = windowEntry();
    if (!entry) {
        sayError(std::string(tr("cannot load the window's library")) + ": " + entry.reason());
        return 1;
    }
    return (*entry)(&start);
}
