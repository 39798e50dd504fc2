/*
 * Holds a single token for the process, a later one replacing an earlier, and looks up this
 * start's own in the environment.
 */
#include "platform/linux/activationToken.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::string kept;

}  // namespace

void keepActivationToken(const std::string& token) { kept = token; }

std::string takeActivationToken() { return std::exchange(kept, std::string()); }

std::string startedWithToken()
{
    // A variable that is set but empty counts as unset, so the next name still gets its turn.
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        if (const char* token = std::getenv(name); token && *token)
            return token;
    return std::string();
}

}  // namespace platform
