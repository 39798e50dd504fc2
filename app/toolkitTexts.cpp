#include "app/toolkitTexts.h"

#include "platform/texts.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

// The toolkit keeps the pointers; the translations live as long as the process.
void translateToolkitTexts()
{
    fl_close = tr("Close");  // the dialogs' one button
    // TRANSLATORS: the buttons and labels of the toolkit's own folder chooser, from here on.
    fl_ok = tr("OK");
    fl_cancel = tr("Cancel");
    Fl_File_Chooser::add_favorites_label = tr("Add to Favorites");
    Fl_File_Chooser::all_files_label = tr("All Files (*)");
    Fl_File_Chooser::custom_filter_label = tr("Custom Filter");
    Fl_File_Chooser::existing_file_label = tr("Please choose an existing file!");
    Fl_File_Chooser::favorites_label = tr("Favorites");
    Fl_File_Chooser::filename_label = tr("Filename:");
    Fl_File_Chooser::filesystems_label = tr("File Systems");
    Fl_File_Chooser::manage_favorites_label = tr("Manage Favorites");
    Fl_File_Chooser::new_directory_label = tr("New Directory?");
    Fl_File_Chooser::new_directory_tooltip = tr("Create a new directory.");
    Fl_File_Chooser::preview_label = tr("Preview");
    Fl_File_Chooser::save_label = tr("Save");
    Fl_File_Chooser::show_label = tr("Show:");
    Fl_File_Chooser::hidden_label = tr("Show hidden files");
}
