// The wide command line, split by the system's rules (CommandLineToArgvW),
// each argument converted to UTF-8. The same with every toolkit version, and
// without the toolkit, so that the probe of the Windows build runs this code.
#include "platform/utf8Arguments.h"
#include "platform/win32/utf8Text.h"

#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

// "E:\" as cmd.exe users type it arrives as E:"; the quote was meant to close.
std::string meantArgument(std::string text)
{
    if (!text.empty() && text.back() == '"')
        text.back() = '\\';
    return text;
}

}  // namespace

void useUtf8Arguments(int& argc, char**& argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return;  // the code page's arguments are better than none
    static std::vector<std::string> texts;
    static std::vector<char*> vector;
    texts.clear();
    for (int i = 0; i < count; ++i)
        texts.push_back(i == 0 ? utf8(wide[i]) : meantArgument(utf8(wide[i])));
    LocalFree(wide);
    vector.clear();
    for (std::string& text : texts)
        vector.push_back(&text[0]);
    vector.push_back(nullptr);
    argc = count;
    argv = vector.data();
}

bool holdsStrayQuote(const char* argument) { return std::strchr(argument, '"') != nullptr; }

bool asksForHelp(const char* argument) { return std::strcmp(argument, "/?") == 0; }

std::string plainFolderArgument(const std::string& argument)
{
    const std::string prefix = "\\\\?\\", share = "UNC\\";
    if (argument.compare(0, prefix.size(), prefix) != 0)
        return argument;
    const std::string rest = argument.substr(prefix.size());
    if (rest.size() > share.size() && _strnicmp(rest.c_str(), share.c_str(), share.size()) == 0)
        return "\\\\" + rest.substr(share.size());  // \\?\UNC\server\share is \\server\share
    return rest;
}

}  // namespace platform
