/* Presses keys on GNOME's mutter through its remote desktop interface on the
 * session bus: one session, kept for as long as this runs (mutter ends a
 * session whose caller left the bus), and each line of standard input one key,
 * an X keysym in hex (ff0d Return, ff09 Tab, 20 space), pressed and released;
 * "+ffe9" holds a key (Alt) down, "-ffe9" lets it go. "sleep N" waits N
 * tenths of a second. Exit status 1 when mutter refused. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <systemd/sd-bus.h>

static const char service[] = "org.gnome.Mutter.RemoteDesktop";

static int call(sd_bus* bus, const char* path, const char* member, const char* types, unsigned keysym, int pressed)
{
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int r;
    if (types)
        r = sd_bus_call_method(bus, service, path, "org.gnome.Mutter.RemoteDesktop.Session", member, &error, NULL,
                               types, keysym, pressed);
    else
        r = sd_bus_call_method(bus, service, path, "org.gnome.Mutter.RemoteDesktop.Session", member, &error, NULL, "");
    if (r < 0)
        fprintf(stderr, "remoteKeys: %s: %s\n", member, error.message ? error.message : strerror(-r));
    sd_bus_error_free(&error);
    return r;
}

int main(void)
{
    sd_bus* bus = NULL;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = NULL;
    const char* path = NULL;
    if (sd_bus_open_user(&bus) < 0) {
        fprintf(stderr, "remoteKeys: no session bus\n");
        return 1;
    }
    if (sd_bus_call_method(bus, service, "/org/gnome/Mutter/RemoteDesktop", service, "CreateSession", &error, &reply,
                           "") < 0 ||
        sd_bus_message_read(reply, "o", &path) < 0) {
        fprintf(stderr, "remoteKeys: CreateSession: %s\n", error.message ? error.message : "no answer");
        return 1;
    }
    char* session = strdup(path);
    sd_bus_message_unref(reply);
    if (call(bus, session, "Start", NULL, 0, 0) < 0)
        return 1;
    printf("ready\n");
    fflush(stdout);
    char line[64];
    while (fgets(line, sizeof line, stdin)) {
        unsigned value;
        if (sscanf(line, "sleep %u", &value) == 1) {
            usleep(value * 100000u);
        } else if ((line[0] == '+' || line[0] == '-') && sscanf(line + 1, "%x", &value) == 1) {
            if (call(bus, session, "NotifyKeyboardKeysym", "ub", value, line[0] == '+') < 0)
                return 1;
        } else if (sscanf(line, "%x", &value) == 1) {
            if (call(bus, session, "NotifyKeyboardKeysym", "ub", value, 1) < 0 ||
                call(bus, session, "NotifyKeyboardKeysym", "ub", value, 0) < 0)
                return 1;
        }
    }
    call(bus, session, "Stop", NULL, 0, 0);
    return 0;
}
