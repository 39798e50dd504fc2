// The window's size and the steps of its layout, in pixels of a 96 dpi screen
// (the window is scaled once built): rows 20 pixels high and 25 apart. Beside
// the theme, which holds its colours and fonts.
#pragma once

namespace layout {

const int windowWidth = 500;
const int windowHeight = 120;
const int margin = 5;
const int rowHeight = 20;
const int rowStep = rowHeight + margin;
const int labelGutter = 50;    // room for an input's or check button's label at its left
const int choiceGutter = 100;  // room for "Resolution:"
const int inputWidth = 50;
const int buttonWidth = 180;
const int checkWidth = 130;
const int choiceWidth = 100;
const int folderButtonWidth = 60;

}  // namespace layout
