/*
 * Asks for a folder, first through the platform's own chooser and otherwise through the toolkit's,
 * then resolves the name picked to an absolute path without links.
 */
#include "ui/folderChooser.h"

#include "platform/folderChooserBeside.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <filesystem>
#include <system_error>

namespace {

// The name picked, "" when cancelled.
std::string picked(const std::string& start, const char* title)
{
    // An empty string held here is still an answer and returns as a cancel; only an empty optional
    // leads on to the toolkit's chooser.
    if (const std::optional<std::string> beside = platform::chooseFolderBeside(start, title))
        return *beside;
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    chooser.title(title);
    chooser.directory(start.c_str());
    if (chooser.show() != 0 || !chooser.filename())
        return std::string();
    return chooser.filename();
}

}  // namespace

std::string chooseFolder(const std::string& start, const char* title)
{
    const std::string name = picked(start, title);
    if (name.empty())
        return std::string();
    std::error_code error;
    // The toolkit's names are UTF-8, on Windows too.
    const std::filesystem::path folder = std::filesystem::canonical(std::filesystem::u8path(name), error);
    // A name that cannot be resolved or is no folder ends like a cancel, with no exception thrown.
    if (error || !std::filesystem::is_directory(folder, error))
        return std::string();
    return folder.u8string();
}
