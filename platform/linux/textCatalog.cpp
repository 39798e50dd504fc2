// glibc's gettext, with the catalogs beside the program in a build tree (locale/)
// or in the install's share/locale.
#include "platform/textCatalog.h"

#include "platform/linux/localeEnvironment.h"
#include "platform/linux/messagesLanguage.h"
#include "platform/linux/programFolder.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

const char domain[] = "tq7conf";
bool translating = false;
std::string messagesLocale = "C";

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string catalogFolder()
{
    const std::string folder = programFolder() + "/";
    return isFolder(folder + "locale") ? folder + "locale" : folder + "../share/locale";
}

}  // namespace

void chooseTextLanguage()
{
    const char* language = std::getenv("LANGUAGE");
    // The name that setlocale(LC_MESSAGES, "") would take, without loading it.
    const char* asked = askedLocale("LC_MESSAGES");
    if (!wantsCatalog(asked ? asked : "C", language))
        return;  // English: neither the locale nor a catalog is looked for
    const char* name = std::setlocale(LC_MESSAGES, "");
    if (!name || !wantsCatalog(name, language))
        return;  // a locale that is not installed leaves gettext in C
    messagesLocale = name;
    translating = true;
    bindtextdomain(domain, catalogFolder().c_str());
    bind_textdomain_codeset(domain, "UTF-8");  // whatever LC_CTYPE is at the time
}

// Also in English: the system's words in a reason (strerror) then match the texts.
void keepTextLanguage() { std::setlocale(LC_MESSAGES, messagesLocale.c_str()); }

const char* translated(const char* text) { return translating ? dgettext(domain, text) : text; }

const char* translatedPlural(const char* one, const char* many, unsigned long count)
{
    return translating ? dngettext(domain, one, many, count) : count == 1 ? one : many;
}

}  // namespace platform
