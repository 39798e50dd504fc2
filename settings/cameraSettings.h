// The ten camera settings and the one-line file "time.txt" that carries them
// to the recorder. Plain code: no toolkit, so it runs and tests without a screen.
#pragma once

#include "platform/result.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct CameraSettings {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;  // read from the file and 0 from the clock; the line always carries "00"
    int32_t motion = 0;
    int32_t showDateTime = 0;
    int32_t resolution = 0;
    int32_t loopRecord = 0;
};

extern const char* const settingsFileName;  // "time.txt", relative to the working directory

// Pieces of text between delimiters; n delimiters always give n + 1 pieces.
std::vector<std::string> splitString(const std::string& text, char delimiter);

// Reads a number as atoi does (white space, sign, digits up to the first other
// character, 0 without digits), saturating at the int32 limits instead of overflowing.
int32_t readNumber(const std::string& text);

// Reads one line (without its line end) into the settings. True only when all
// four groups were recognised; recognised groups are stored even on false.
bool parseSettingsLine(const std::string& line, CameraSettings& settings);

// The line the recorder expects, with its CR LF line end; a line of 79
// characters (only out-of-range values make one) has no room for it.
std::string formatSettingsLine(const CameraSettings& settings);

// At most this many bytes are read from the file; a first line that does not
// end within them is unreadable. A written line is far shorter.
constexpr std::size_t firstLineBound = 4096;

// The first line of text, the first bytes of a file (at most firstLineBound of
// them), without its line end and without a UTF-8 byte-order mark; empty when
// text fills the bound without a line end.
std::string firstLine(const std::string& text);

// The first line of the file as above; empty when it is missing, unreadable or
// not a regular file (nothing else is ever opened for reading).
std::string readFirstLine(const char* fileName);

// fileName may be a bare name or a path with folders, as for saveSettings.
bool loadSettings(CameraSettings& settings, const char* fileName);

// Whether settingsFromClock leaves the four options as they are (yes) or sets
// their defaults (no), besides the date and time.
enum class KeepOptions : int { no = 0, yes = 1 };

// Date and time from the given calendar time in local time, seconds 0.
void settingsFromClock(CameraSettings& settings, KeepOptions keepOptions, std::time_t now = std::time(nullptr));

// Writes the line to fileName (a bare name or a path with folders) so that it
// replaces the old contents in one step, and returns true only once the line is
// on the storage. On a failure, it holds the system's one-line text for the
// step that failed and its kind. A failure before the replace leaves the file as
// it was (unless a folder that takes no new file made it a rewrite in place,
// which failed midway); one in the syncs after it leaves the old line or the
// new one, and the Write may be repeated.
platform::Result<void> saveSettings(const CameraSettings& settings, const char* fileName);
