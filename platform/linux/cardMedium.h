// What a FAT or exFAT card itself holds for a file in its top folder, read
// from the card's device past every cache of the system: the folder's entry,
// the FAT's chain and the data they lead to. A read through the file only
// proves the data; this proves that the card's folder leads to them, as the
// recorder will look.
#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

enum class MediumCheck {
    holds,       // exactly one entry of the name, leading to exactly bytes
    differs,     // none, several, or one that leads elsewhere
    unreadable,  // the device may not be read by this user, or the folder is not the card's top folder
    readError,   // the device gave an error
};

// Looks for name in the folder open as folder, the top folder of a FAT12/16/32
// or exFAT file system, on the folder's block device.
MediumCheck cardHolds(int folder, const std::string& name, const std::string& bytes);

// The same look on a device (or a card's image) open as device.
MediumCheck deviceHolds(int device, const std::string& name, const std::string& bytes);

// Whether the block device of the file system holding fd is still mounted
// somewhere, by the mount table; true when the table cannot be read.
bool stillMounted(int fd);

}  // namespace platform
