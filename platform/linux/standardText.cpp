#include "platform/standardText.h"

#include "platform/linux/localeEnvironment.h"
#include "platform/systemWords.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace platform {

namespace {

// The character set of the user's terminal, from LC_CTYPE as the environment
// sets it (the program's own may differ); empty where the text goes as it is:
// UTF-8, or ASCII (the C locale), where names go as their bytes, as coreutils
// print them.
const std::string& terminalCharset()
{
    static const std::string charset = [] {
        // Told by its name where it can be, so that a start loads no locale for it.
        const char* named = askedLocale("LC_CTYPE");
        const std::string asked = named ? named : "";
        std::string lower;
        for (char c : asked)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (asked.empty() || asked == "C" || asked == "POSIX" || lower.find(".utf-8") != std::string::npos ||
            lower.find(".utf8") != std::string::npos)
            return std::string();
        locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr);
        if (!user)
            return std::string();
        std::string name = nl_langinfo_l(CODESET, user);
        freelocale(user);
        return name == "UTF-8" || name == "ANSI_X3.4-1968" ? std::string() : name;
    }();
    return charset;
}

// text, which is UTF-8, in charset; what it cannot show becomes its nearest
// likeness or "?". The text as it is where no converter is there.
std::string converted(const std::string& text, const std::string& charset)
{
    iconv_t converter = iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string result;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        result.append(buffer, out - buffer);
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            if (inLeft == 0)
                break;
            result += '?';  // a byte that is not UTF-8
            ++in;
            --inLeft;
        }
    }
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &out, &outLeft);  // a stateful charset's way back to its start
    result.append(buffer, out - buffer);
    iconv_close(converter);
    return result;
}

}  // namespace

void writeStandard(StandardStream stream, const std::string& text)
{
    const std::string& charset = terminalCharset();
    const std::string shown = charset.empty() ? text : converted(text, charset);
    std::fwrite(shown.data(), 1, shown.size(), stream == StandardStream::output ? stdout : stderr);
}

// As GNU tools do it: a buffered write that failed shows at the latest when the stream is closed.
Result<void> finishStandardOutput()
{
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fclose(stdout) == 0 && !failedBefore)
        return {};
    return Failure{errno ? systemWords(errno) : ""};
}

}  // namespace platform
