// The font to draw a text in: the interface font, or where its face lacks some of
// the text's characters, a face that has them (see platform/textFace.h).
#pragma once

#include <FL/Enumerations.H>

#include <string>

// font, or the toolkit font (one slot above FL_FREE_FONT) registered with the face
// that has the characters of text that font's face lacks.
Fl_Font fontCovering(Fl_Font font, const std::string& text);

// Registers font anew with a face that has the characters of text where its own
// face lacks some (the tool's texts in Japanese on a system installed in English).
void coverWithFace(Fl_Font font, const std::string& text);
