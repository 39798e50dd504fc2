#include "app/toolkitOptions.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

namespace {

struct OptionStore {
    unsigned char* isRead;
    unsigned char* values;  // Fl::OPTION_LAST of them
};

// The toolkit keeps its options and their "read" flag private and has no call that
// sets them without reading the files first. An explicit instantiation may name
// private members, so this one hands their addresses to the friend below.
template <unsigned char* isRead, unsigned char (*values)[Fl::OPTION_LAST]>
struct OptionAccess {
    friend OptionStore toolkitOptionStore() { return {isRead, *values}; }
};

OptionStore toolkitOptionStore();
template struct OptionAccess<&Fl::options_read_, &Fl::options_>;

}  // namespace

void presetToolkitOptions()
{
    const OptionStore store = toolkitOptionStore();
    for (int option = 0; option < Fl::OPTION_LAST; ++option)
        store.values[option] = 0;
    store.values[Fl::OPTION_VISIBLE_FOCUS] = 1;
    store.values[Fl::OPTION_DND_TEXT] = 1;
    store.values[Fl::OPTION_SHOW_TOOLTIPS] = 1;
    store.values[Fl::OPTION_FNFC_USES_GTK] = 1;
#if FL_API_VERSION >= 10400
    store.values[Fl::OPTION_SHOW_SCALING] = 1;  // 1.4 shows the new factor when the window is zoomed
#endif
    *store.isRead = 1;
}
