/*
 * Exports a shown window and keeps the export for the object's lifetime. The constructor requests
 * it and waits while onHandle fills handle_; the destructor withdraws it. When an early check
 * fails, exported_ stays null and the handle empty.
 */
#include "platform/linux/waylandExport.h"

#include "platform/linux/waylandQueue.h"

#include <FL/Fl_Window.H>
#include <FL/platform.H>

#include <wayland-client.h>

#include "xdg-foreign-unstable-v2-client-protocol.h"

namespace platform {

namespace {

void onHandle(void* data, zxdg_exported_v2*, const char* handle) { *static_cast<std::string*>(data) = handle; }

const zxdg_exported_v2_listener exportedListener = {onHandle};

}  // namespace

WaylandExport::WaylandExport(Fl_Window* window)
{
    wl_display* display = fl_wl_display();
    if (!display || !window || !window->shown())
        return;
    wl_surface* surface = fl_wl_surface(fl_wl_xid(window));
    auto* from = surface ? static_cast<zxdg_exporter_v2*>(ownGlobal(display, &zxdg_exporter_v2_interface, 1)) : nullptr;
    if (!from)
        return;
    zxdg_exported_v2* exported = zxdg_exporter_v2_export_toplevel(from, surface);
    zxdg_exported_v2_add_listener(exported, &exportedListener, &handle_);
    waitOnOwnQueue(display, [this] { return !handle_.empty(); });
    // Kept even when no handle came in time, so that the destructor still destroys the object the
    // listener is attached to.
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
