// The scheme selector: the toolkit's names plus "flat", which lays the flat box
// types over the toolkit's standard raised and sunken ones.
#include "look/fl_flat.H"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <cstring>

static bool flatSelected = false;

static bool sameNameIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? (char)(*a - 'A' + 'a') : *a;
        if (ca != *b) return false;
        if (!ca) return true;
    }
}

// The canonical name of a scheme; "none" for the default scheme and unknown names.
static const char* canonicalScheme(const char* name) {
    static const char* const known[] = {"none", "base", "", "gtk+", "plastic", "gleam", "flat"};
    static const char* const canonical[] = {"none", "none", "none", "gtk+", "plastic", "gleam", "flat"};
    for (int i = 0; i < 7; ++i)
        if (sameNameIgnoringCase(name, known[i])) return canonical[i];
    return "none";
}

static void applyFlatScheme() {
    // A stock scheme underneath gives the toolkit's widgets a selected scheme to
    // see, and removes any background tile. Among the stock names "gleam" alone
    // has no tile and the 15 pixel scrollbars; of the widgets used here only
    // Fl_Choice's own drawing treats it specially, and Fl_Flat_Choice replaces that.
    Fl::scheme("gleam");

    fl_define_FL_FLATSCHEME_UP_BOX();
    Fl::set_boxtype(FL_UP_FRAME, FL_FLATSCHEME_UP_FRAME);
    Fl::set_boxtype(FL_DOWN_FRAME, FL_FLATSCHEME_DOWN_FRAME);
    Fl::set_boxtype(FL_THIN_UP_FRAME, FL_FLATSCHEME_UP_FRAME);
    Fl::set_boxtype(FL_THIN_DOWN_FRAME, FL_FLATSCHEME_DOWN_FRAME);
    Fl::set_boxtype(FL_UP_BOX, FL_FLATSCHEME_UP_BOX);
    Fl::set_boxtype(FL_DOWN_BOX, FL_FLATSCHEME_DOWN_BOX);
    Fl::set_boxtype(FL_THIN_UP_BOX, FL_FLATSCHEME_THIN_UP_BOX);
    Fl::set_boxtype(FL_THIN_DOWN_BOX, FL_FLATSCHEME_THIN_DOWN_BOX);
    Fl::set_boxtype(_FL_ROUND_UP_BOX, FL_FLATSCHEME_ROUND_UP_BOX);
    Fl::set_boxtype(_FL_ROUND_DOWN_BOX, FL_FLATSCHEME_ROUND_DOWN_BOX);

    Fl::scrollbar_size(15);

    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        window->labeltype(FL_NO_LABEL);
        window->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        window->image(nullptr);
        window->redraw();
    }
}

int fl_select_scheme(const char* name) {
    if (!name) name = std::getenv("FLTK_SCHEME");
    const char* scheme = canonicalScheme(name ? name : "");
    if (std::strcmp(scheme, "flat") != 0) {
        flatSelected = false;
        // FLTK 1.4's Fl::scheme returns 0 for the default scheme; the promise here is 1.
        Fl::scheme(scheme);
        return 1;
    }
    flatSelected = true;
    applyFlatScheme();
    // After the stock scheme, which writes its own name there. A process started
    // from this one and selecting from the environment gets "flat" too.
    static char entry[] = "FLTK_SCHEME=flat";
    putenv(entry);
    return 1;
}

int fl_is_flat_scheme() { return flatSelected ? 1 : 0; }
