#include "settings/cameraSettings.h"

#include "platform/regularFile.h"

#include <climits>
#include <cstdio>

const char* const settingsFileName = "time.txt";

std::vector<std::string> splitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(delimiter, start)) != std::string::npos; start = found + 1)
        pieces.push_back(text.substr(start, found - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

int32_t readNumber(const std::string& text)
{
    std::size_t i = 0;
    // The C locale's white space, whatever locale the process runs in.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    const int64_t limit = negative ? -int64_t(INT32_MIN) : INT32_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value >= limit) {
            value = limit;
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

bool parseSettingsLine(const std::string& line, CameraSettings& s)
{
    if (line.empty())
        return false;
    const std::vector<std::string> tokens = splitString(line, ' ');
    if (tokens.size() < 4)
        return false;

    int recognised = 0;
    const std::vector<std::string> date = splitString(tokens[0], '-');
    if (date.size() >= 3) {
        s.year = readNumber(date[0]);
        s.month = readNumber(date[1]);
        s.day = readNumber(date[2]);
        ++recognised;
    }
    const std::vector<std::string> time = splitString(tokens[1], ':');
    if (time.size() >= 3) {
        s.hour = readNumber(time[0]);
        s.minute = readNumber(time[1]);
        s.second = readNumber(time[2]);
        ++recognised;
    }
    const std::vector<std::string> motion = splitString(tokens[2], ':');
    if (motion.size() >= 2 && motion[0] == "motion") {
        s.motion = readNumber(motion[1]);
        ++recognised;
    }
    const std::string& flags = tokens[3];
    if (flags.size() >= 3) {
        s.showDateTime = flags[0] == 'Y' ? 1 : 0;
        s.resolution = flags[1] == '0' ? 0 : 1;
        s.loopRecord = flags[2] == 'Y' ? 1 : 0;
        ++recognised;
    }
    return recognised == 4;
}

std::string formatSettingsLine(const CameraSettings& s)
{
    // Numbers go out as unsigned decimals, as the recorder has always been given them. The
    // line and its LF share 79 characters, so a 79-character line loses its LF; the LF becomes
    // CR LF, so every build writes the bytes a text-mode write on Windows gives.
    char buffer[80] = {};
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u motion:%u %c%u%c\n",
                  static_cast<unsigned>(s.year), static_cast<unsigned>(s.month),
                  static_cast<unsigned>(s.day), static_cast<unsigned>(s.hour),
                  static_cast<unsigned>(s.minute), 0u, static_cast<unsigned>(s.motion),
                  s.showDateTime ? 'Y' : 'N', static_cast<unsigned>(s.resolution),
                  s.loopRecord ? 'Y' : 'N');
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n')
        line.insert(line.size() - 1, 1, '\r');
    return line;
}

std::string firstLine(const std::string& text)
{
    const std::size_t end = text.find('\n');
    if (end == std::string::npos && text.size() >= firstLineBound)
        return std::string();  // too long to be a settings line, or no text file at all
    std::string line = text.substr(0, end);
    // Our own line-end handling reads LF and CR LF files alike everywhere.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    static const char byteOrderMark[] = "\xEF\xBB\xBF";
    if (line.compare(0, 3, byteOrderMark) == 0)
        line.erase(0, 3);
    return line;
}

std::string readFirstLine(const char* fileName)
{
    return firstLine(platform::readRegularFile(fileName, firstLineBound).valueOr(std::string()));
}

bool loadSettings(CameraSettings& settings, const char* fileName)
{
    return parseSettingsLine(readFirstLine(fileName), settings);
}

void settingsFromClock(CameraSettings& s, KeepOptions keepOptions, std::time_t now)
{
    std::tm local{};
    if (const std::tm* converted = std::localtime(&now))
        local = *converted;
    // A year past the int32 range saturates, as the number reader does.
    const int64_t year = int64_t(local.tm_year) + 1900;
    s.year = static_cast<int32_t>(year > INT32_MAX ? INT32_MAX : year < INT32_MIN ? INT32_MIN : year);
    s.month = local.tm_mon + 1;
    s.day = local.tm_mday;
    s.hour = local.tm_hour;
    s.minute = local.tm_min;
    s.second = 0;
    if (keepOptions == KeepOptions::no) {
        s.motion = 0;
        s.showDateTime = 1;
        s.resolution = 0;
        s.loopRecord = 1;
    }
}

platform::Result<void> saveSettings(const CameraSettings& settings, const char* fileName)
{
    return platform::replaceRegularFile(fileName, formatSettingsLine(settings));
}
