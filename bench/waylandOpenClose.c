/* The Wayland floor of a second start: connect to the compositor, one round trip, disconnect. */
#include <wayland-client.h>

int main(void)
{
    struct wl_display* display = wl_display_connect(0);
    if (!display)
        return 1;
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
