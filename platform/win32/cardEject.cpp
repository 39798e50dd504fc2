// A card is ejected as Explorer's "Eject" does it: the configuration manager
// is asked to eject the disk that holds the folder's volume, which dismounts
// the volume and, for a USB reader, stops the device. The disk is found by the
// volume's device number among the system's disk interfaces.
#include "platform/cardEject.h"

#include "platform/cardEjectTexts.h"
#include "platform/win32/systemMessage.h"
#include "platform/win32/uniqueHandle.h"
#include "platform/win32/utf8Text.h"

#include <windows.h>
// After windows.h:
#include <cfgmgr32.h>
#include <initguid.h>
#include <setupapi.h>
#include <winioctl.h>

#include <vector>

namespace platform {

namespace {

using namespace ejectText;

Failure systemFailure(DWORD code) { return Failure{failed(sentenceEnd(systemMessage(code)))}; }

// The device number of a volume or disk opened at path; asking needs no access rights.
bool deviceNumber(const std::wstring& path, STORAGE_DEVICE_NUMBER& number, DWORD& error)
{
    UniqueHandle device(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    DWORD size = 0;
    if (!device || !DeviceIoControl(device.get(), IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number,
                                    sizeof number, &size, nullptr)) {
        error = GetLastError();
        return false;
    }
    return true;
}

// The device instance of the disk with the device number, or 0.
DEVINST diskInstance(DWORD number)
{
    HDEVINFO disks = SetupDiGetClassDevsW(&GUID_DEVINTERFACE_DISK, nullptr, nullptr,
                                          DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (disks == INVALID_HANDLE_VALUE)
        return 0;
    DEVINST found = 0;
    SP_DEVICE_INTERFACE_DATA diskInterface = {};
    diskInterface.cbSize = sizeof diskInterface;
    for (DWORD i = 0; !found && SetupDiEnumDeviceInterfaces(disks, nullptr, &GUID_DEVINTERFACE_DISK, i, &diskInterface);
         ++i) {
        DWORD size = 0;
        SetupDiGetDeviceInterfaceDetailW(disks, &diskInterface, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
            continue;
        std::vector<char> buffer(size);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!SetupDiGetDeviceInterfaceDetailW(disks, &diskInterface, detail, size, nullptr, &device))
            continue;
        STORAGE_DEVICE_NUMBER disk = {};
        DWORD error = 0;
        if (deviceNumber(detail->DevicePath, disk, error) && disk.DeviceType == FILE_DEVICE_DISK &&
            disk.DeviceNumber == number)
            found = device.DevInst;
    }
    SetupDiDestroyDeviceInfoList(disks);
    return found;
}

bool removable(DEVINST device)
{
    DWORD capabilities = 0;
    ULONG size = sizeof capabilities;
    return CM_Get_DevNode_Registry_PropertyW(device, CM_DRP_CAPABILITIES, nullptr, &capabilities, &size, 0) ==
               CR_SUCCESS &&
           (capabilities & CM_DEVCAP_REMOVABLE) != 0;
}

// The configuration manager's answer as the user reads it; success when it ejected.
Result<void> ejected(CONFIGRET result, PNP_VETO_TYPE veto, const wchar_t* vetoName)
{
    if (result == CR_SUCCESS && veto == PNP_VetoTypeUnknown)
        return {};
    switch (veto) {
    case PNP_VetoWindowsApp:      // the name is the program's module
    case PNP_VetoWindowsService:  // the name is the service's
    {
        std::string name = utf8(vetoName);
        name = name.substr(name.find_last_of("\\/") + 1);  // npos + 1 is 0
        return Failure{busy(name.empty() ? std::vector<std::string>() : std::vector<std::string>{name})};
    }
    case PNP_VetoOutstandingOpen:
    case PNP_VetoPendingClose:
    case PNP_VetoDevice:
    case PNP_VetoDriver:
        return Failure{busy({})};
    case PNP_VetoInsufficientRights:
        return Failure{notPermitted()};
    case PNP_VetoIllegalDeviceRequest:
    case PNP_VetoNonDisableable:
    case PNP_VetoLegacyDevice:
    case PNP_VetoLegacyDriver:
        return Failure{notACard()};
    default:
        break;
    }
    switch (result) {
    case CR_ACCESS_DENIED:
        return Failure{notPermitted()};
    case CR_NO_CM_SERVICES:
    case CR_REMOTE_COMM_FAILURE:
        return Failure{noService()};
    default:
        // TRANSLATORS: %s is a number.
        return Failure{failed(filled(translated("the system's configuration manager refused (code %s)."),
                                     {std::to_string(result)}))};
    }
}

}  // namespace

Result<void> ejectCard(const std::string& folder)
{
    std::wstring path;
    if (!widen(folder.c_str(), path))
        return Failure{notACard()};
    wchar_t volumePath[MAX_PATH + 1];
    if (!GetVolumePathNameW(path.c_str(), volumePath, MAX_PATH))
        return systemFailure(GetLastError());
    // The volume's own name, "\\?\Volume{...}\", opened without its last backslash.
    wchar_t volume[MAX_PATH + 1];
    if (!GetVolumeNameForVolumeMountPointW(volumePath, volume, MAX_PATH))
        return Failure{notACard()};  // a network share or a folder of another kind
    std::wstring volumeDevice = volume;
    if (!volumeDevice.empty() && volumeDevice.back() == L'\\')
        volumeDevice.pop_back();
    STORAGE_DEVICE_NUMBER number = {};
    DWORD error = 0;
    if (!deviceNumber(volumeDevice, number, error))
        return error == ERROR_ACCESS_DENIED ? Result<void>(Failure{notPermitted()}) : Result<void>(Failure{notACard()});
    if (number.DeviceType != FILE_DEVICE_DISK)
        return Failure{notACard()};
    const DEVINST disk = diskInstance(number.DeviceNumber);
    if (!disk)
        return Failure{notACard()};

    // The disk itself first; where it cannot be ejected on its own, the
    // removable device above it (the USB reader) takes it along. A disk's
    // controller, never removable, is left alone.
    PNP_VETO_TYPE veto = PNP_VetoTypeUnknown;
    wchar_t vetoName[MAX_PATH] = L"";
    CONFIGRET result = CM_Request_Device_EjectW(disk, &veto, vetoName, MAX_PATH, 0);
    DEVINST parent = 0;
    if (veto == PNP_VetoIllegalDeviceRequest && CM_Get_Parent(&parent, disk, 0) == CR_SUCCESS &&
        removable(parent)) {
        veto = PNP_VetoTypeUnknown;
        vetoName[0] = L'\0';
        result = CM_Request_Device_EjectW(parent, &veto, vetoName, MAX_PATH, 0);
    }
    return ejected(result, veto, vetoName);
}

}  // namespace platform
