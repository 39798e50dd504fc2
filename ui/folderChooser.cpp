#include "ui/folderChooser.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <filesystem>
#include <system_error>

std::string chooseFolder(const std::string& start, const char* title)
{
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    chooser.title(title);
    chooser.directory(start.c_str());
    if (chooser.show() != 0 || !chooser.filename() || !chooser.filename()[0])
        return std::string();
    std::error_code error;
    // The toolkit's names are UTF-8, on Windows too.
    const std::filesystem::path folder = std::filesystem::canonical(std::filesystem::u8path(chooser.filename()), error);
    if (error || !std::filesystem::is_directory(folder, error))
        return std::string();
    return folder.u8string();
}
