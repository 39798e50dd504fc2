/*
 * Asks the compositor to activate a shown window, first obtaining a token when the caller has
 * none. Objects made from the global that ownGlobal binds inherit its queue, so the token's answer
 * is dispatched inside waitOnOwnQueue. The activation itself has no reply to wait for and is only
 * flushed.
 */
#include "platform/linux/waylandActivation.h"

#include "platform/linux/waylandQueue.h"

#include <FL/Fl_Window.H>
#include <FL/platform.H>

#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

#include <string>

namespace platform {

namespace {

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
    auto* activator =
        surface ? static_cast<xdg_activation_v1*>(ownGlobal(display, &xdg_activation_v1_interface, 1)) : nullptr;
    if (!activator)
        return;
    // Declared outside the block below because token may point into it until the activate call.
    std::string own;
    if (!token || !*token) {
        xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activator);
        xdg_activation_token_v1_add_listener(request, &tokenListener, &own);
        xdg_activation_token_v1_set_surface(request, surface);
        xdg_activation_token_v1_commit(request);
        waitOnOwnQueue(display, [&own] { return !own.empty(); });
        // Destroyed while own still exists, since the listener holds its address.
        xdg_activation_token_v1_destroy(request);
        if (own.empty())
            return;
        token = own.c_str();
    }
    xdg_activation_v1_activate(activator, token, surface);
    wl_display_flush(display);
}

}  // namespace platform
