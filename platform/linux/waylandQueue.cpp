/*
 * Keeps one event queue, one registry and the list of announced globals, all made by the first
 * ownGlobal call. Later calls search that list by interface name and bind on demand.
 * waitOnOwnQueue dispatches the same queue, so ownGlobal has to come first.
 */
#include "platform/linux/waylandQueue.h"

#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

struct Global {
    uint32_t name;
    std::string interface;
    void* bound = nullptr;
};

wl_event_queue* queue = nullptr;
wl_registry* registry = nullptr;  // kept: globals are bound through it when asked for
std::vector<Global> globals;

void onGlobal(void*, wl_registry*, uint32_t name, const char* interface, uint32_t)
{
    globals.push_back({name, interface});
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

void makeQueue(wl_display* display)
{
    queue = wl_display_create_queue(display);
    // The registry is created through a wrapper already set to our queue, so none of its events
    // can land on the default one.
    wl_display* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip_queue(display, queue);
}

}  // namespace

void* ownGlobal(wl_display* display, const wl_interface* interface, uint32_t version)
{
    if (!queue)
        makeQueue(display);
    for (Global& global : globals) {
        if (global.interface != interface->name)
            continue;
        // Bound once: a later call gets the same object, at the first call's version.
        if (!global.bound)
            global.bound = wl_registry_bind(registry, global.name, interface, version);
        return global.bound;
    }
    return nullptr;
}

void waitOnOwnQueue(wl_display* display, const std::function<bool()>& answered)
{
    // An answer already there costs no round trip; a negative result, an error, ends the wait
    // early.
    for (int tries = 0; !answered() && tries < 2 && wl_display_roundtrip_queue(display, queue) >= 0; ++tries) {
    }
}

}  // namespace platform
