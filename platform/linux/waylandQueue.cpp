#include "platform/linux/waylandQueue.h"

namespace platform {

wl_event_queue* queueWithGlobals(wl_display* display, const wl_registry_listener* listener)
{
    wl_event_queue* queue = wl_display_create_queue(display);
    wl_display* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(registry, listener, nullptr);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    return queue;
}

}  // namespace platform
