#include "platform/linux/portalFolderChooser.h"

#include "platform/linux/inputPause.h"
#include "platform/linux/sdBusLibrary.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#if TQ7_WAYLAND
#include "platform/linux/waylandExport.h"
#endif

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

const char service[] = "org.freedesktop.portal.Desktop";
const char objectPath[] = "/org/freedesktop/portal/desktop";
const char chooserInterface[] = "org.freedesktop.portal.FileChooser";
// Folders are chosen from the interface's version 3 on.
const unsigned directoryVersion = 3;
// A portal that is being started answers within this; one that does not is taken as none.
const uint64_t callTimeoutUs = 10ull * 1000 * 1000;

// The window the dialog belongs to, as the portal names windows: "x11:XID", or
// "wayland:HANDLE" where the compositor exports windows; "" for none.
class ParentWindow {
public:
    explicit ParentWindow(Fl_Window* window)
    {
        if (!window || !window->shown())
            return;
#if TQ7_WAYLAND
        if (fl_wl_display()) {
            exported_ = std::make_unique<WaylandExport>(window);
            if (!exported_->handle().empty())
                name_ = "wayland:" + exported_->handle();
            return;
        }
#endif
        char text[32];
        std::snprintf(text, sizeof text, "x11:%lx", static_cast<unsigned long>(fl_xid(window)));
        name_ = text;
    }
    const std::string& name() const { return name_; }

private:
#if TQ7_WAYLAND
    std::unique_ptr<WaylandExport> exported_;
#endif
    std::string name_;
};

// A file: URI's path, percent escapes undone; "" for a URI of another kind.
std::string pathOfUri(const std::string& uri)
{
    const std::string scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0)
        return std::string();
    std::string path;
    for (size_t i = scheme.size(); i < uri.size(); ++i) {
        auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
        if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
            path += static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path.empty() || path[0] != '/' ? std::string() : path;
}

struct Answer {
    const SdBus* sd = nullptr;
    bool done = false;
    std::string folder;
};

// Request.Response(u response, a{sv} results): 0 is a choice, whose first URI is the folder.
int onResponse(sd_bus_message* message, void* data, sd_bus_error*)
{
    Answer& answer = *static_cast<Answer*>(data);
    const SdBus& sd = *answer.sd;
    answer.done = true;
    uint32_t response = 2;
    if (sd.read(message, "u", &response) < 0 || response != 0 || sd.enter(message, 'a', "{sv}") <= 0)
        return 0;
    while (sd.enter(message, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd.read(message, "s", &key) < 0)
            return 0;
        if (std::string(key) == "uris" && sd.enter(message, 'v', "as") > 0) {
            const char* uri = nullptr;
            if (sd.enter(message, 'a', "s") > 0 && sd.read(message, "s", &uri) > 0 && uri)
                answer.folder = pathOfUri(uri);
            return 0;
        }
        if (sd.skip(message, "v") < 0 || sd.exit(message) < 0)
            return 0;
    }
    return 0;
}

// Only wakes the toolkit's wait: the loop around it reads the bus.
void busReadable(int, void*) {}

// OpenFile(parent_window, title, options) for one folder, modal, from start;
// the request's object path, or "" where the portal refused.
std::string openChooser(const SdBus& sd, sd_bus* bus, const std::string& parent, const std::string& title,
                        const std::string& start, const std::string& token)
{
    sd_bus_message* call = nullptr;
    if (sd.newCall(bus, &call, service, objectPath, chooserInterface, "OpenFile") < 0)
        return std::string();
    bool built = sd.append(call, "ss", parent.c_str(), title.c_str()) >= 0 &&
                 sd.open(call, 'a', "{sv}") >= 0 &&
                 sd.append(call, "{sv}", "handle_token", "s", token.c_str()) >= 0 &&
                 sd.append(call, "{sv}", "modal", "b", 1) >= 0 &&
                 sd.append(call, "{sv}", "directory", "b", 1) >= 0;
    // The start folder as the portal takes it: bytes with their terminating zero.
    if (built && !start.empty())
        built = sd.open(call, 'e', "sv") >= 0 && sd.append(call, "s", "current_folder") >= 0 &&
                sd.open(call, 'v', "ay") >= 0 && sd.appendArray(call, 'y', start.c_str(), start.size() + 1) >= 0 &&
                sd.close(call) >= 0 && sd.close(call) >= 0;
    built = built && sd.close(call) >= 0;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::string request;
    const char* path = nullptr;
    if (built && sd.callMessage(bus, call, 0, &error, &reply) >= 0 && sd.read(reply, "o", &path) >= 0 && path)
        request = path;
    sd.freeError(&error);
    if (reply)
        sd.unrefMessage(reply);
    sd.unrefMessage(call);
    return request;
}

}  // namespace

std::optional<std::string> choosePortalFolder(const std::string& start, const std::string& title)
{
    const SdBus* loaded = sdBus();
    if (!loaded)
        return std::nullopt;
    const SdBus& sd = *loaded;
    SdBusConnection bus(sd, SdBusConnection::user, callTimeoutUs);
    if (!bus.get())
        return std::nullopt;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    uint32_t version = 0;
    const int asked = sd.getTrivial(bus.get(), service, objectPath, chooserInterface, "version", &error, 'u', &version);
    sd.freeError(&error);
    if (asked < 0 || version < directoryVersion)
        return std::nullopt;

    // The answer comes as a signal on the request's object, whose path follows
    // from this connection's name and the token: listened to before asking.
    const char* unique = nullptr;
    if (sd.uniqueName(bus.get(), &unique) < 0 || !unique || unique[0] != ':')
        return std::nullopt;
    std::string sender = unique + 1;
    for (char& c : sender)
        if (c == '.')
            c = '_';
    static unsigned requests = 0;
    const std::string token = "tq7conf" + std::to_string(getpid()) + "_" + std::to_string(++requests);
    const std::string expected = std::string(objectPath) + "/request/" + sender + "/" + token;
    Answer answer;
    answer.sd = &sd;
    sd_bus_slot* slot = nullptr;
    if (sd.matchSignal(bus.get(), &slot, service, expected.c_str(), "org.freedesktop.portal.Request", "Response",
                       onResponse, &answer) < 0)
        return std::nullopt;

    ParentWindow parent(Fl::first_window());
    const std::string request = openChooser(sd, bus.get(), parent.name(), title, start, token);
    if (request.empty()) {
        sd.unrefSlot(slot);
        return std::nullopt;
    }
    if (request != expected) {  // a portal older than request tokens names its own path
        sd.unrefSlot(slot);
        slot = nullptr;
        if (sd.matchSignal(bus.get(), &slot, service, request.c_str(), "org.freedesktop.portal.Request", "Response",
                           onResponse, &answer) < 0)
            return std::string();
    }

    const int fd = sd.fd(bus.get());
    Fl::add_fd(fd, FL_READ, busReadable, nullptr);
    {
        InputPause pause;
        while (!answer.done) {
            int processed;
            while ((processed = sd.process(bus.get(), nullptr)) > 0 && !answer.done) {
            }
            if (processed < 0)
                break;  // the bus went: no answer comes
            if (!answer.done)
                Fl::wait();
        }
    }
    Fl::remove_fd(fd);
    sd.unrefSlot(slot);
    return answer.folder;
}

}  // namespace platform
