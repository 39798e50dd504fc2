// The ten camera settings and the one-line file "time.txt" that carries them
// to the recorder. Plain code: no toolkit, so it runs and tests without a screen.
#pragma once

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
    int32_t second = 0;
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

// The first line of the file, without its line end and without a UTF-8
// byte-order mark; empty when the file is missing or unreadable.
std::string readFirstLine(const char* fileName);

bool loadSettings(CameraSettings& settings, const char* fileName = settingsFileName);

// Date and time from the given calendar time in local time, seconds 0;
// keepOptions 0 also resets the four options to their defaults.
void settingsFromClock(CameraSettings& settings, int keepOptions, std::time_t now = std::time(nullptr));

// True only when the whole line reached the file: open, write, flush and close all succeeded.
bool saveSettings(const CameraSettings& settings, const char* fileName = settingsFileName);
