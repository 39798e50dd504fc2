// Ejects the card that holds FOLDER, as the window's Eject does:
//   ejectProbe FOLDER
// Prints "ejected", or "failed: " and the reason the user would read; exit 0 or 1.
#include "platform/cardEject.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ejectProbe FOLDER\n");
        return 2;
    }
    const platform::Result<void> ejected = platform::ejectCard(argv[1]);
    if (!ejected) {
        std::printf("failed: %s\n", ejected.reason().c_str());
        return 1;
    }
    std::printf("ejected\n");
    return 0;
}
