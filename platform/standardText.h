// Text for the user who started the program from a command line: its standard
// output and error. The program's text is UTF-8.
#pragma once

#include "platform/result.h"

#include <string>

namespace platform {

enum class StandardStream { output, error };

// Writes text to the stream. On a Windows console it goes as UTF-16, so every
// name shows as typed whatever the console's code page; to a file or a pipe it
// goes as the UTF-8 bytes (with CR LF line ends on Windows). On Linux it goes
// in the character set of the user's locale (EUC-JP, KOI8-R, ...) where that is
// not UTF-8 or ASCII. A stream that goes
// nowhere (a Windows program started without a console or standard handles)
// drops the text, which is no failure. A failed write to standard output shows
// in finishStandardOutput.
void writeStandard(StandardStream stream, const std::string& text);

// Flushes and closes standard output; the system's reason (empty where it
// gives none) when that, or a write before, failed: a full disk, a closed
// descriptor.
Result<void> finishStandardOutput();

}  // namespace platform
