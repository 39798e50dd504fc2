// The recorder's cards: file systems mounted from removable media. No toolkit.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The folders where cards are mounted now, each once, in the system's order.
std::vector<std::string> mountedCards();

// What a user tells a card by: its name (the volume label; on Linux the mount
// folder's name, which the desktop makes of the label), its size and its file
// system ("vfat", "FAT32"); size 0 and an empty file system where the system
// does not say.
struct CardDetails {
    std::string folder;
    std::string label;
    unsigned long long size = 0;  // bytes
    std::string fileSystem;
};
CardDetails cardDetails(const std::string& card);

// Whether a window started without a FOLDER should look for a card rather than
// work in workingDirectory: on Linux when that is the home folder or the root
// (a desktop start), on Windows when the program does not run from a
// removable drive (run from the card, it stays in its folder). workingDirectory
// is absolute with its links resolved; it is compared, never looked up.
bool startLooksForCard(const std::string& workingDirectory);

// Where a start without a FOLDER that does not look for a card works: the working
// directory on Linux; on Windows the folder the program runs from, on its
// removable drive, whatever the working directory (a shortcut's "Start in").
std::string folderWithoutCardLook(const std::string& workingDirectory);

// The help text's lines that say where a start without a FOLDER works, as
// startLooksForCard decides it; each line ends in a newline.
extern const char* const cardStartHelp;

}  // namespace platform
