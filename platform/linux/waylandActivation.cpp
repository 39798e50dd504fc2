#include "platform/linux/waylandActivation.h"

#include "platform/linux/waylandQueue.h"

#include <FL/Fl_Window.H>
#include <FL/platform.H>

#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

#include <cstring>
#include <string>

namespace platform {

namespace {

// Our own queue (queueWithGlobals), made on first use.
wl_event_queue* queue = nullptr;
xdg_activation_v1* activation = nullptr;

void onGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (!activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

// The compositor's activation interface, bound on first use; null where there is none.
xdg_activation_v1* activationInterface(wl_display* display)
{
    if (queue)
        return activation;
    queue = queueWithGlobals(display, &registryListener);
    return activation;
}

void onTokenDone(void* data, xdg_activation_token_v1*, const char* token)
{
    *static_cast<std::string*>(data) = token;
}

const xdg_activation_token_v1_listener tokenListener = {onTokenDone};

}  // namespace

void activateWaylandWindow(Fl_Window* window, const char* token)
{
    wl_display* display = fl_wl_display();
    if (!display || !window || !window->shown())
        return;
    wl_surface* surface = fl_wl_surface(fl_wl_xid(window));
    xdg_activation_v1* activator = surface ? activationInterface(display) : nullptr;
    if (!activator)
        return;
    std::string own;
    if (!token || !*token) {
        xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activator);
        xdg_activation_token_v1_add_listener(request, &tokenListener, &own);
        xdg_activation_token_v1_set_surface(request, surface);
        xdg_activation_token_v1_commit(request);
        for (int tries = 0; own.empty() && tries < 2 && wl_display_roundtrip_queue(display, queue) >= 0; ++tries) {
        }
        xdg_activation_token_v1_destroy(request);
        if (own.empty())
            return;
        token = own.c_str();
    }
    xdg_activation_v1_activate(activator, token, surface);
    wl_display_flush(display);
}

}  // namespace platform
