// Drives the Windows card layer under Wine, without the toolkit.
//   cardProbe list    prints each card's folder on a line, where the chooser opens
//                     when there are several, then "looks" or "stays": whether a
//                     start without a FOLDER looks for a card
//   cardProbe notice  a window of its own hears a volume arrive and leave, and
//                     nothing of other devices
// Checks print "ok ..." or "FAIL ..."; the exit code is 1 after any failure.
#include "platform/removableCards.h"
#include "platform/win32/volumeChanges.h"
#include "ui/cardFolders.h"

#include "tests/win32/probeCheck.h"

#include <windows.h>
#include <dbt.h>

#include <cstdio>
#include <cstring>

namespace {

int changes = 0;

void counted(void*) { ++changes; }

// Sends the window what Windows broadcasts when a device of type arrives (or leaves).
void announce(HWND window, WPARAM event, DWORD type)
{
    DEV_BROADCAST_VOLUME volume = {};
    volume.dbcv_size = sizeof volume;
    volume.dbcv_devicetype = type;
    volume.dbcv_unitmask = 1u << 4;  // E:
    SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
}

int notice()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"cards", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    check(window != nullptr, "a window to watch on");
    platform::watchVolumesOn(window, counted, nullptr);
    announce(window, DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME);
    check(changes == 1, "a volume that arrives is noticed");
    announce(window, DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_VOLUME);
    check(changes == 2, "a volume removed is noticed");
    announce(window, DBT_DEVICEARRIVAL, DBT_DEVTYP_PORT);
    announce(window, DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_VOLUME);
    check(changes == 2, "other devices and other events are not");
    platform::watchVolumesOn(nullptr, nullptr, nullptr);
    announce(window, DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME);
    check(changes == 2, "the watch ends");
    DestroyWindow(window);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "list") == 0) {
        const std::vector<std::string> cards = platform::mountedCards();
        for (const std::string& card : cards) {
            const platform::CardDetails described = platform::cardDetails(card);
            std::printf("%s %s %s\n", described.folder.c_str(), described.label.c_str(),
                        described.size > 0 ? "sized" : "unsized");
        }
        if (cards.size() > 1)
            std::printf("chooser on %s\n", chooserStartForCards(cards).c_str());
        std::printf("%s\n", platform::startLooksForCard("") ? "looks" : "stays");
        return 0;
    }
    if (std::strcmp(mode, "notice") == 0)
        return notice();
    std::fprintf(stderr, "usage: cardProbe list|notice\n");
    return 2;
}
