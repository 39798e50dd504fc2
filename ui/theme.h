// The dark look: every colour, font and size the window, its dialogs and its
// tooltips are drawn with, as toolkit values (colours 0xRRGGBB00). The window
// build, the dialog settings, the global look and the tests read them here (the
// shell checks read labelColor's line as it stands). The layout is ui/layout.h.
#pragma once

#include <FL/Enumerations.H>

namespace theme {

const Fl_Color windowColor = 0x33333300;       // window, button and dialog faces
const Fl_Color fieldColor = 0x22222200;        // input fields and pressed faces: fl_darker of the window
const Fl_Color labelColor = 0xffaa8800;        // labels, dialog text, the footer and note lines
const Fl_Color fieldTextColor = 0xff663300;    // text in the inputs and the choice
const Fl_Color tooltipColor = 0x15151500;      // tooltip background
const Fl_Color tooltipTextColor = 0xff663300;  // tooltip text

const Fl_Font interfaceFont = FL_FREE_FONT;  // the interface face, registered at start
const Fl_Font fieldFont = FL_COURIER;        // digits in the inputs
const Fl_Fontsize labelSize = 12;            // labels, fields, dialogs and tooltips, at 96 dpi

}  // namespace theme
