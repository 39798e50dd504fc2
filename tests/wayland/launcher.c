/* A launcher window for the Wayland tests: a plain toplevel that reports on
 * standard output when it gains and loses the keyboard ("focused",
 * "unfocused") and, for each key pressed in it, asks the compositor for an
 * activation token tied to that key and its surface, as a launcher does before
 * it starts a program, and prints it ("token TOKEN"). */
#define _GNU_SOURCE /* memfd_create */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* The window keeps this size: the sizes the compositor suggests are ignored. */
enum { width = 240, height = 120 };

/* These stay null until onGlobal binds them. main checks the ones it cannot do without after the
   first roundtrip; activation may stay null. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct wl_seat* seat;
static struct xdg_wm_base* wmBase;
static struct xdg_activation_v1* activation;
static struct wl_surface* surface;

/* Runs once for each global the compositor announces. name is the compositor's number for it, and
   the interface string decides which one is bound. */
static void onGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        wmBase = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
}

static void onGlobalRemoved(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

/* A client that leaves pings unanswered may be treated as hung by the compositor. */
static void onPing(void* data, struct xdg_wm_base* base, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wmBaseListener = {onPing};

/* A grey buffer of the window's size, from an anonymous file. */
static struct wl_buffer* greyBuffer(void)
{
    /* XRGB8888 takes 4 bytes a pixel: 240 * 4 = 960 bytes a row, and 960 * 120 = 115200 bytes in
       all. */
    const int stride = width * 4, size = stride * height;
    int fd = memfd_create("launcher", MFD_CLOEXEC);
    /* A new memfd is empty. It needs its full size before the memset, since writing to mapped
       pages past the end of the file raises SIGBUS. */
    if (fd < 0 || ftruncate(fd, size) < 0)
        return NULL;
    void* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return NULL;
    /* The same value in every byte gives equal red, green and blue, hence grey; the X byte is not
       used. */
    memset(pixels, 0x80, size);
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive, so the pool can go at once. The descriptor can be
       closed too, as libwayland duplicates it when it queues the request. */
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

static void onSurfaceConfigure(void* data, struct xdg_surface* xdgSurface, uint32_t serial)
{
    /* Made at the first configure and attached again at later ones, as neither size nor colour
       changes. */
    static struct wl_buffer* buffer;
    (void)data;
    /* The configure has to be acknowledged before the commit that answers it. A buffer may be
       attached only after the first configure, which is why the drawing is done here and not in
       main. */
    xdg_surface_ack_configure(xdgSurface, serial);
    if (!buffer)
        buffer = greyBuffer();
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
    wl_surface_commit(surface);
}

static const struct xdg_surface_listener surfaceListener = {onSurfaceConfigure};

static void onToplevelConfigure(void* data, struct xdg_toplevel* toplevel, int32_t w, int32_t h, struct wl_array* states)
{
    (void)data;
    (void)toplevel;
    (void)w;
    (void)h;
    (void)states;
}

static void onToplevelClose(void* data, struct xdg_toplevel* toplevel)
{
    (void)data;
    (void)toplevel;
    exit(0);
}

/* Events that later versions of xdg_toplevel added need no handler, because xdg_wm_base is bound
   at version 1. */
static const struct xdg_toplevel_listener toplevelListener = {.configure = onToplevelConfigure, .close = onToplevelClose};

/* Answers one request from onKey. Each key press makes a new request object, so it is destroyed
   once its token is printed. */
static void onTokenDone(void* data, struct xdg_activation_token_v1* request, const char* token)
{
    (void)data;
    printf("token %s\n", token);
    xdg_activation_token_v1_destroy(request);
}

static const struct xdg_activation_token_v1_listener tokenListener = {onTokenDone};

/* The descriptor belongs to the client once received, so it is closed even though the keymap is
   not read; otherwise each keymap would leak one. */
static void onKeymap(void* data, struct wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size)
{
    (void)data;
    (void)keyboard;
    (void)format;
    (void)size;
    close(fd);
}

static void onEnter(void* data, struct wl_keyboard* keyboard, uint32_t serial, struct wl_surface* entered,
                    struct wl_array* keys)
{
    (void)data;
    (void)keyboard;
    (void)serial;
    (void)entered;
    (void)keys;
    printf("focused\n");
}

static void onLeave(void* data, struct wl_keyboard* keyboard, uint32_t serial, struct wl_surface* left)
{
    (void)data;
    (void)keyboard;
    (void)serial;
    (void)left;
    printf("unfocused\n");
}

static void onKey(void* data, struct wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key,
                  uint32_t state)
{
    (void)data;
    (void)keyboard;
    (void)time;
    (void)key;
    /* Releases are skipped, so one key stroke asks for one token. Without the activation global
       there is nothing to ask. */
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !activation)
        return;
    struct xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, NULL);
    /* Serial and surface have to be set before the commit, which sends the request off. The serial
       is that of this key press, which lets the compositor tie the token to real input. The token
       itself arrives later, in onTokenDone. */
    xdg_activation_token_v1_set_serial(request, serial, seat);
    xdg_activation_token_v1_set_surface(request, surface);
    xdg_activation_token_v1_commit(request);
}

static void onModifiers(void* data, struct wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
                        uint32_t latched, uint32_t locked, uint32_t group)
{
    (void)data;
    (void)keyboard;
    (void)serial;
    (void)depressed;
    (void)latched;
    (void)locked;
    (void)group;
}

/* The seat is bound at version 1, which has just these five keyboard events. Binding version 4 or
   higher would also need a repeat_info handler. */
static const struct wl_keyboard_listener keyboardListener = {
    .keymap = onKeymap, .enter = onEnter, .leave = onLeave, .key = onKey, .modifiers = onModifiers};

int main(void)
{
    /* Into a pipe or file, stdout is fully buffered by default, and a test reading it would wait
       for lines still held back here. */
    setvbuf(stdout, NULL, _IOLBF, 0);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "launcher: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    /* Returns once the compositor has answered everything sent so far, so the onGlobal calls for
       the present globals are done. Checked any earlier, the pointers would still be null. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !seat || !wmBase) {
        fprintf(stderr, "launcher: the compositor lacks a global this window needs\n");
        return 1;
    }
    /* Not fatal: focus changes are still reported, and onKey does nothing. */
    if (!activation)
        fprintf(stderr, "launcher: the compositor offers no xdg_activation_v1\n");
    xdg_wm_base_add_listener(wmBase, &wmBaseListener, NULL);
    wl_keyboard_add_listener(wl_seat_get_keyboard(seat), &keyboardListener, NULL);
    surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, surface);
    xdg_surface_add_listener(xdgSurface, &surfaceListener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, NULL);
    xdg_toplevel_set_title(toplevel, "launcher");
    xdg_toplevel_set_app_id(toplevel, "launcher");
    /* This first commit carries no buffer. It makes the compositor send the first configure, and
       onSurfaceConfigure then attaches the pixels that make the window appear. */
    wl_surface_commit(surface);
    /* Each round sends pending requests, waits for events and runs the handlers above. It ends
       with -1 when the connection fails; closing the window leaves through exit() in
       onToplevelClose. */
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
