// The activation token that came with the last folder handed over, kept from
// the hand-over until the window is brought up with it (a token serves once).
#pragma once

#include <string>

namespace platform {

void keepActivationToken(const std::string& token);

// The kept token, or empty; it is forgotten.
std::string takeActivationToken();

// The token this start was started with, for the running instance: the one a
// Wayland launcher hands over (XDG_ACTIVATION_TOKEN), else the X11 startup
// notification's (DESKTOP_STARTUP_ID); empty without either.
std::string startedWithToken();

}  // namespace platform
