// The folder chooser as a program beside this one, so that the event loop goes
// on while it is open: later starts are answered and cards followed meanwhile.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Runs the chooser titled title in start and returns the folder picked, or ""
// when the user cancelled; the window takes no input meanwhile. nullopt where
// there is no such chooser (no portal answers, none installed): then the
// toolkit's chooser is the one.
std::optional<std::string> chooseFolderBeside(const std::string& start, const std::string& title);

}  // namespace platform
