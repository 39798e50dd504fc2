/*
 * Takes the home folder from HOME when that is an absolute path, else from the password database;
 * the result is empty when neither gives one.
 */
#include "platform/homeFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* user = getpwuid(geteuid());  // HOME unset, as under cron
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

std::string folderShownAsTilde() { return homeFolder(); }

}  // namespace platform
