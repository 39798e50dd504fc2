/*
 * Asks for a folder through the platform's chooser or else FLTK's, then checks on disk that the
 * answer is a folder. A cancel and a refused pick both return an empty string; only the refusal
 * opens a dialog.
 */
#include "ui/folderChooser.h"

#include "look/fl_message_dialog.H"
#include "platform/folderChooserBeside.h"
#include "platform/texts.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <filesystem>
#include <system_error>

namespace {

// The name picked, "" when cancelled.
std::string picked(const std::string& start, const char* title)
{
    // A value here is final, even an empty string; only an empty optional leads on to the
    // toolkit's chooser.
    if (const std::optional<std::string> beside = platform::chooseFolderBeside(start, title))
        return *beside;
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    chooser.title(title);
    chooser.directory(start.c_str());
    // show() gives 1 for a cancel and -1 for a failure; both end as nothing picked.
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
    if (!error && std::filesystem::is_directory(folder, error))
        return folder.u8string();
    // Gone by now, or never a folder: the window stays where it was, and says why.
    if (!error)
        error = std::make_error_code(std::errc::not_a_directory);
    // A plain file leaves error clear above, so it gets here as not_a_directory.
    const std::string text = error == std::errc::no_such_file_or_directory
                                 ? filled(tr("The folder %s is not there any more."), {name})
                                 : filled(tr("The folder %s cannot be used: %s"), {name, error.message()});
    tq7::fl_message_title(title);
    tq7::fl_alert("%s", text.c_str());
    return std::string();
}
