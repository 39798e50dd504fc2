// The desktop's own folder chooser through the XDG desktop portal
// (org.freedesktop.portal.FileChooser on the session bus): GNOME's, KDE's or
// GTK's dialog, shown by the portal's process and attached to the window.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The folder picked, or "" when the user cancelled; the window draws and serves
// its descriptors meanwhile but takes no input. nullopt where no portal answers
// with a chooser of folders (no session bus, no portal, one too old).
std::optional<std::string> choosePortalFolder(const std::string& start, const std::string& title);

}  // namespace platform
