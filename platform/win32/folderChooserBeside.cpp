// The system's folder dialog runs a message loop that serves the window's hand-overs already.
#include "platform/folderChooserBeside.h"

namespace platform {

std::optional<std::string> chooseFolderBeside(const std::string&, const std::string&) { return std::nullopt; }

}  // namespace platform
