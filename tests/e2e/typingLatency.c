/* How fast a window answers typing: types a digit and a BackSpace, again and
 * again, into whatever has the keyboard, and times each key from its sending to
 * the next drawing the X server reports on WINDOW.
 *
 *   typingLatency WINDOW SECONDS LIMIT_MS
 *     keys KEYS slowest MS      exit 0 when every key was drawn within LIMIT_MS
 *     late MS at KEY            exit 1 at the first key drawn later, or not at all
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Waits for a damage report on the window until deadline; the time it came, or -1. */
static double awaitDamage(Display* display, int damageEvent, Damage damage, double deadline)
{
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                const double at = nowMs();
                XDamageSubtract(display, damage, None, None);
                /* The rest of the same drawing comes at once; it belongs to this key. */
                XSync(display, False);
                while (XPending(display))
                    XNextEvent(display, &event);
                XDamageSubtract(display, damage, None, None);
                XFlush(display);
                return at;
            }
        }
        const double left = deadline - nowMs();
        if (left <= 0)
            return -1;
        struct pollfd watched = {ConnectionNumber(display), POLLIN, 0};
        poll(&watched, 1, (int)left + 1);
    }
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: typingLatency WINDOW SECONDS LIMIT_MS\n");
        return 2;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const double seconds = atof(argv[2]);
    const double limit = atof(argv[3]);
    Display* display = XOpenDisplay(NULL);
    int damageEvent, damageError, xtestEvent, xtestError, major, minor;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        fprintf(stderr, "typingLatency: no display with the DAMAGE and XTEST extensions\n");
        return 2;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    XDamageSubtract(display, damage, None, None);
    const KeyCode keys[2] = {XKeysymToKeycode(display, XK_7), XKeysymToKeycode(display, XK_BackSpace)};
    const double end = nowMs() + seconds * 1000;
    double slowest = 0;
    long count = 0;
    while (nowMs() < end) {
        const KeyCode key = keys[count % 2];
        const double sent = nowMs();
        XTestFakeKeyEvent(display, key, True, 0);
        XTestFakeKeyEvent(display, key, False, 0);
        XFlush(display);
        const double drawn = awaitDamage(display, damageEvent, damage, sent + 5000);
        const double latency = drawn < 0 ? -1 : drawn - sent;
        ++count;
        if (latency < 0 || latency > limit) {
            printf("late %.1f at %ld\n", latency, count);
            return 1;
        }
        if (latency > slowest)
            slowest = latency;
        struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    printf("keys %ld slowest %.1f\n", count, slowest);
    XCloseDisplay(display);
    return 0;
}
