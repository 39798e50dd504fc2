// Cards are the drives that Windows calls removable (SD readers, USB sticks)
// with a medium in them. A: and B: are left out: they are floppy drives, and
// asking one for its volume may wait for the drive.
#include "platform/removableCards.h"
#include "platform/textCatalog.h"
#include "platform/win32/utf8Text.h"

#include <windows.h>

namespace platform {

namespace {

bool removableDrive(const wchar_t* root) { return GetDriveTypeW(root) == DRIVE_REMOVABLE; }

// An empty card reader has no volume. The system's "insert a disk" box stays away.
bool holdsMedium(const wchar_t* root)
{
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const BOOL present = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
    SetErrorMode(oldMode);
    return present != 0;
}

// The program's own path, empty where it is too long to tell.
std::wstring programPath()
{
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(program, length) : std::wstring();
}

}  // namespace

std::vector<std::string> mountedCards()
{
    std::vector<std::string> cards;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 2; letter < 26; ++letter) {
        const wchar_t root[] = {wchar_t(L'A' + letter), L':', L'\\', L'\0'};
        if ((drives & (1u << letter)) && removableDrive(root) && holdsMedium(root))
            cards.push_back(utf8(root));
    }
    return cards;
}

CardDetails cardDetails(const std::string& card)
{
    CardDetails details;
    details.folder = card;
    std::wstring root;
    if (!widen(card.c_str(), root))
        return details;
    wchar_t label[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1)) {
        details.label = utf8(label);
        details.fileSystem = utf8(fileSystem);
    }
    ULARGE_INTEGER total;
    if (GetDiskFreeSpaceExW(root.c_str(), nullptr, &total, nullptr))
        details.size = total.QuadPart;
    SetErrorMode(oldMode);
    if (details.label.empty())
        details.label = card;  // an unnamed volume is told by its drive
    return details;
}

bool startLooksForCard(const std::string&)
{
    const std::wstring program = programPath();
    if (program.size() < 3 || program[1] != L':')
        return true;  // a network path, or one too long to tell: not the card
    const wchar_t root[] = {program[0], L':', L'\\', L'\0'};
    return !removableDrive(root);
}

std::string folderWithoutCardLook(const std::string& workingDirectory)
{
    const std::wstring program = programPath();
    const size_t cut = program.find_last_of(L"\\/");
    if (program.size() < 3 || program[1] != L':' || cut == std::wstring::npos)
        return workingDirectory;
    // The drive's root keeps its backslash (E:\), as the command line writes it.
    return utf8(program.substr(0, cut < 3 ? 3 : cut).c_str());
}

// Translated where the help is put together.
const char* const cardStartHelp = trNoop(
    "Without one, the window works on the card (a removable drive with a medium;\n"
    "with several, it asks which one; with none, it waits for one), or, when\n"
    "tq7conf itself runs from a removable drive, in the folder it runs from.\n"
    "--now writes in the working directory.\n");

}  // namespace platform
