// The window's dark colour set, as toolkit colours (0xRRGGBB00).
#pragma once

#include <FL/Enumerations.H>

const Fl_Color windowColor = 0x33333300;     // window and button faces
const Fl_Color labelColor = 0xffaa8800;      // labels, dialog text, the footer line
const Fl_Color fieldTextColor = 0xff663300;  // text in the inputs and the choice
