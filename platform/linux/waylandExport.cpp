#include "platform/linux/waylandExport.h"

#include "platform/linux/waylandQueue.h"

#include <FL/Fl_Window.H>
#include <FL/platform.H>

#include <wayland-client.h>

#include "xdg-foreign-unstable-v2-client-protocol.h"

#include <cstring>

namespace platform {

namespace {

// As for the activation: a queue of our own, so that waiting for the handle
// never runs the toolkit's handlers.
wl_event_queue* queue = nullptr;
zxdg_exporter_v2* exporter = nullptr;

void onGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (!exporter && std::strcmp(interface, zxdg_exporter_v2_interface.name) == 0)
        exporter = static_cast<zxdg_exporter_v2*>(wl_registry_bind(registry, name, &zxdg_exporter_v2_interface, 1));
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

zxdg_exporter_v2* exporterInterface(wl_display* display)
{
    if (queue)
        return exporter;
    queue = queueWithGlobals(display, &registryListener);
    return exporter;
}

void onHandle(void* data, zxdg_exported_v2*, const char* handle) { *static_cast<std::string*>(data) = handle; }

const zxdg_exported_v2_listener exportedListener = {onHandle};

}  // namespace

WaylandExport::WaylandExport(Fl_Window* window)
{
    wl_display* display = fl_wl_display();
    if (!display || !window || !window->shown())
        return;
    wl_surface* surface = fl_wl_surface(fl_wl_xid(window));
    zxdg_exporter_v2* from = surface ? exporterInterface(display) : nullptr;
    if (!from)
        return;
    zxdg_exported_v2* exported = zxdg_exporter_v2_export_toplevel(from, surface);
    zxdg_exported_v2_add_listener(exported, &exportedListener, &handle_);
    for (int tries = 0; handle_.empty() && tries < 2 && wl_display_roundtrip_queue(display, queue) >= 0; ++tries) {
    }
    exported_ = exported;
}

WaylandExport::~WaylandExport()
{
    if (exported_) {
        zxdg_exported_v2_destroy(static_cast<zxdg_exported_v2*>(exported_));
        wl_display_flush(fl_wl_display());
    }
}

}  // namespace platform
