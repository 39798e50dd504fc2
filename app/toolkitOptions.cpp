#include "app/toolkitOptions.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#if FL_API_VERSION >= 10400
#include <FL/Fl_Preferences.H>
#endif

namespace {

// The toolkit's defaults for what the tool uses; every other option off.
bool optionOn(int option)
{
    switch (option) {
    case Fl::OPTION_VISIBLE_FOCUS:
    case Fl::OPTION_DND_TEXT:
    case Fl::OPTION_SHOW_TOOLTIPS:
    case Fl::OPTION_FNFC_USES_GTK:
#if FL_API_VERSION >= 10400
    case Fl::OPTION_SHOW_SCALING:  // 1.4 shows the new factor when the window is zoomed
#endif
        return true;
    default:
        return false;
    }
}

#if FL_API_VERSION < 10400
// FLTK 1.3 has no switch for its preference files, and Fl::option(option, value)
// reads them before it sets anything; the options and their "read" flag are
// private. An explicit instantiation may name private members, so this one hands
// their addresses to the friend below. (1.4 has the public switch, and its
// development line has moved these members: the trick is for 1.3 alone.)
struct OptionStore {
    unsigned char* isRead;
    unsigned char* values;  // Fl::OPTION_LAST of them
};

template <unsigned char* isRead, unsigned char (*values)[Fl::OPTION_LAST]>
struct OptionAccess {
    friend OptionStore toolkitOptionStore() { return {isRead, *values}; }
};

OptionStore toolkitOptionStore();
template struct OptionAccess<&Fl::options_read_, &Fl::options_>;
#endif

}  // namespace

void presetToolkitOptions()
{
#if FL_API_VERSION < 10400
    const OptionStore store = toolkitOptionStore();
    for (int option = 0; option < Fl::OPTION_LAST; ++option)
        store.values[option] = optionOn(option);
    *store.isRead = 1;
#else
    // The toolkit's preferences stay in memory: the first option set reads its
    // defaults there instead of the files, and nothing is written back.
    Fl_Preferences::file_access(Fl_Preferences::NONE);
    for (int option = 0; option < Fl::OPTION_LAST; ++option)
        Fl::option(static_cast<Fl::Fl_Option>(option), optionOn(option));
#endif
}
