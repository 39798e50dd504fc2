// The texts' language on Windows, under Wine: the catalogs are resources of this
// probe as of the program. Prints the user's interface language, then the texts
// in it, one a line: the help's first line, a label, and the forms of a plural
// text for 1, 2, 5 and 21.
#include "app/commandLine.h"
#include "platform/textCatalog.h"
#include "platform/texts.h"

#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    platform::chooseTextLanguage();
    std::printf("language 0x%04X\n", static_cast<unsigned>(GetUserDefaultUILanguage()));
    const char* arguments[] = {"tq7conf", "--help"};
    const std::string help = parseCommandLine(2, arguments).text;
    std::printf("%s\n", help.substr(0, help.find('\n')).c_str());
    std::printf("%s\n", platform::translated("Year:"));
    const char* one = "another instance holds the guard in %s but did not answer within %s second";
    const char* many = "another instance holds the guard in %s but did not answer within %s seconds";
    for (unsigned long n : {1ul, 2ul, 5ul, 21ul})
        std::printf("%s", filled(platform::translatedPlural(one, many, n), {"X", std::to_string(n)}).c_str());
    std::printf("\n");
    return 0;
}
