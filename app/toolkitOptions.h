// The toolkit's options without its preference files.
#pragma once

// Gives the toolkit its built-in option defaults (tooltips and visible focus on,
// text drag and drop on, arrow focus off) and marks the options as read, so that
// no later query opens the system's or the user's preference files. FLTK 1.3
// reads both files on the first query of any option and rewrites them each time,
// on every start; the tool takes no configuration, so it does without them.
// Call before the first query or change of an option.
void presetToolkitOptions();
