// Ejecting a card: its file system unmounted, its reader powered off.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

// Unmounts the card that holds folder and powers off its reader where the reader can be (USB);
// unmounted, it has succeeded, whether or not the reader could be powered off.
// Blocks (seconds at worst): call it off the event loop. The failure's reason is a full
// sentence for the user: busy (and which program holds it, where the system says), not
// permitted, no service (with the next step: the file manager's Eject).
Result<void> ejectCard(const std::string& folder);

}  // namespace platform
