/* Starts a program on the X display and times it from exec to its first top-level
 * window being mapped, watching the root window's substructure (no window manager),
 * and to the end of the first drawing of that window (the last damage the X server
 * reports on it before SETTLE_MS of quiet).
 *
 *   mapTimer start  TIMEOUT_MS SETTLE_MS program [args...]
 *     mapped MAP_MS CREATE_MS MAXRSS_KIB DRAWN_MS
 *                                            window mapped; program ended SETTLE_MS after
 *                                            its last drawing; DRAWN_MS is -1 without any
 *     nomap exited STATUS MS MAXRSS_KIB      program ended without mapping a window
 *     nomap timeout MS                       no window within TIMEOUT_MS
 *
 *   mapTimer second[:ABOVE] TIMEOUT_MS SETTLE_MS program [args...]
 *     starts the program, waits for its window and SETTLE_MS, maps ABOVE (0) plain
 *     windows of its own over it, then starts the program again and times the second
 *     start from exec to its exit:
 *     handover MS STATUS WINDOWS             WINDOWS: top-level windows the second one mapped
 *     nohandover first REASON...             the first instance never mapped a window
 *     nohandover running MS WINDOWS          the second one still ran after TIMEOUT_MS
 *
 *   mapTimer exit[:ABOVE] TIMEOUT_MS SETTLE_MS program [args...]
 *     maps ABOVE windows, then times the program from exec to its exit:
 *     exited MS STATUS                       or: running MS (ended at TIMEOUT_MS)
 *
 * Every program started is ended (SIGTERM, then SIGKILL) before mapTimer returns.
 * Times are in milliseconds from just before fork to the moment the event was read.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <X11/extensions/Xdamage.h>
#include <X11/Xlib.h>

static int childPipe[2];

static void onChild(int signal)
{
    (void)signal;
    int saved = errno;
    if (write(childPipe[1], "c", 1) < 0) { /* the pipe is full: a wake-up is pending anyway */
    }
    errno = saved;
}

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Child {
    pid_t pid;
    double started;
    int exited;
    int status;
    struct rusage usage;
};

static void start(struct Child* child, Display* display, char** argv)
{
    memset(child, 0, sizeof *child);
    child->started = nowMs();
    child->pid = fork();
    if (child->pid < 0) {
        perror("mapTimer: fork");
        exit(2);
    }
    if (child->pid == 0) {
        close(ConnectionNumber(display));
        close(childPipe[0]);
        close(childPipe[1]);
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDOUT_FILENO);
        execvp(argv[0], argv);
        fprintf(stderr, "mapTimer: cannot run %s: %s\n", argv[0], strerror(errno));
        _exit(127);
    }
}

static int reap(struct Child* child)
{
    if (child->exited)
        return 1;
    if (wait4(child->pid, &child->status, WNOHANG, &child->usage) == child->pid)
        child->exited = 1;
    return child->exited;
}

static void drain(int fd)
{
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

/* Damage on the program's top-level windows, watched from their creation on. */
static int damageEvents = -1;   /* event base of the DAMAGE extension; -1 without it */
static Window mappedWindow;     /* the program's first mapped window */
static double lastDrawnAt = -1; /* time of the last damage reported on it */

/* Errors about windows that went away before a request on them arrived are expected. */
static int ignoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

/* Reads X events and child exits until a top-level window is mapped (returns 1), the
 * child exits or the deadline passes (returns 0). Counts MapNotify events in *maps.
 * With quietMs > 0 it returns 0 as soon as no damage has come for quietMs. */
static int waitForMap(Display* display, struct Child* child, double deadline, double* createdAt, double* mappedAt,
                      int* maps, double quietMs)
{
    double quietSince = nowMs();
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            double t = nowMs();
            if (event.type == CreateNotify) {
                if (createdAt && *createdAt < 0)
                    *createdAt = t;
                if (damageEvents >= 0 && child)
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            }
            if (event.type == MapNotify) {
                if (maps)
                    ++*maps;
                if (mappedAt) {
                    *mappedAt = t;
                    mappedWindow = event.xmap.window;
                    return 1;
                }
            }
            if (damageEvents >= 0 && event.type == damageEvents + XDamageNotify &&
                ((XDamageNotifyEvent*)&event)->drawable == mappedWindow) {
                lastDrawnAt = t;
                quietSince = t;
            }
        }
        if (reap(child))
            return 0;
        double left = deadline - nowMs();
        if (quietMs > 0 && nowMs() - quietSince >= quietMs)
            return 0;
        if (quietMs > 0 && quietSince + quietMs - nowMs() < left)
            left = quietSince + quietMs - nowMs();
        if (left <= 0)
            return 0;
        struct pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {childPipe[0], POLLIN, 0}};
        int timeout = left > 100 ? 100 : (int)left + 1;
        if (poll(fds, 2, timeout) > 0 && (fds[1].revents & POLLIN))
            drain(childPipe[0]);
    }
}

/* Keeps reading events for ms milliseconds (or until the child exits). */
static void settle(Display* display, struct Child* child, double ms, int* maps)
{
    waitForMap(display, child, nowMs() + ms, NULL, NULL, maps, 0);
}

/* Reads events until the mapped window had no damage for ms milliseconds (or the deadline). */
static void settleDrawing(Display* display, struct Child* child, double ms, double deadline)
{
    waitForMap(display, child, deadline, NULL, NULL, NULL, ms);
}

/* Maps count plain top-level windows, the newest on top, and forgets their events. */
static void mapWindowsAbove(Display* display, int count)
{
    for (int i = 0; i < count; ++i) {
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), (i * 7) % 600, (i * 5) % 400, 300, 200,
                                            0, 0, WhitePixel(display, 0));
        XMapWindow(display, window);
    }
    XSync(display, True);
}

static void end(struct Child* child)
{
    if (reap(child))
        return;
    kill(child->pid, SIGTERM);
    double deadline = nowMs() + 3000;
    while (!reap(child) && nowMs() < deadline)
        usleep(2000);
    if (!child->exited) {
        kill(child->pid, SIGKILL);
        if (wait4(child->pid, &child->status, 0, &child->usage) == child->pid)
            child->exited = 1;
    }
}

static int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    int above = 0;
    const char* colon = strchr(mode, ':');
    size_t modeLength = colon ? (size_t)(colon - mode) : strlen(mode);
    if (colon)
        above = atoi(colon + 1);
    int isStart = modeLength == 5 && strncmp(mode, "start", 5) == 0;
    int isSecond = modeLength == 6 && strncmp(mode, "second", 6) == 0;
    int isExit = modeLength == 4 && strncmp(mode, "exit", 4) == 0;
    if (argc < 5 || !(isStart || isSecond || isExit) || above < 0) {
        fprintf(stderr, "usage: mapTimer start|second[:ABOVE]|exit[:ABOVE] TIMEOUT_MS SETTLE_MS program [args...]\n");
        return 2;
    }
    double timeout = atof(argv[2]);
    double settleMs = atof(argv[3]);
    char** program = argv + 4;

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "mapTimer: cannot open the display\n");
        return 2;
    }
    if (pipe2(childPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        perror("mapTimer: pipe");
        return 2;
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onChild;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, NULL);

    XSetErrorHandler(ignoreErrors);
    int damageErrors;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors))
        damageEvents = -1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); /* watching from here on; nothing older counts */

    if (isExit) {
        mapWindowsAbove(display, above);
        struct Child child;
        start(&child, display, program);
        double deadline = child.started + timeout;
        while (!reap(&child) && nowMs() < deadline)
            settle(display, &child, deadline - nowMs(), NULL);
        double took = nowMs() - child.started;
        if (child.exited)
            printf("exited %.3f %d\n", took, exitCode(child.status));
        else
            printf("running %.0f\n", took);
        end(&child);
        return 0;
    }

    struct Child first;
    double createdAt = -1, mappedAt = -1;
    start(&first, display, program);
    int mapped = waitForMap(display, &first, first.started + timeout, &createdAt, &mappedAt, NULL, 0);

    if (isStart) {
        if (mapped) {
            settleDrawing(display, &first, settleMs, first.started + timeout);
            end(&first);
            printf("mapped %.3f %.3f %ld %.3f\n", mappedAt - first.started,
                   createdAt < 0 ? -1.0 : createdAt - first.started, first.usage.ru_maxrss,
                   lastDrawnAt < 0 ? -1.0 : lastDrawnAt - first.started);
        } else if (first.exited) {
            printf("nomap exited %d %.3f %ld\n", exitCode(first.status), nowMs() - first.started,
                   first.usage.ru_maxrss);
        } else {
            end(&first);
            printf("nomap timeout %.0f\n", timeout);
        }
        return 0;
    }

    if (!mapped) {
        if (first.exited) {
            printf("nohandover first exited %d\n", exitCode(first.status));
        } else {
            end(&first);
            printf("nohandover first timeout %.0f\n", timeout);
        }
        return 0;
    }
    settle(display, &first, settleMs, NULL);
    mapWindowsAbove(display, above);

    struct Child second;
    int maps = 0;
    start(&second, display, program);
    double deadline = second.started + timeout;
    while (!reap(&second) && nowMs() < deadline)
        settle(display, &second, deadline - nowMs(), &maps);
    double took = nowMs() - second.started;
    if (second.exited) {
        printf("handover %.3f %d %d\n", took, exitCode(second.status), maps);
    } else {
        printf("nohandover running %.0f %d\n", took, maps);
    }
    end(&second);
    end(&first);
    return 0;
}
