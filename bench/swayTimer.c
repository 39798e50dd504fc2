/* The Wayland counterpart of mapTimer, on sway ($SWAYSOCK): times a program from
 * exec to its first window's first frame, which sway announces (a "new" window
 * event) once the surface is committed with its first buffer, i.e. drawn.
 *
 *   swayTimer start  TIMEOUT_MS SETTLE_MS program [args...]
 *     framed FRAME_MS MAXRSS_KIB         first frame; program ended SETTLE_MS later
 *     noframe exited STATUS MS           program ended without a window
 *     noframe timeout MS                 no window within TIMEOUT_MS
 *
 *   swayTimer second TIMEOUT_MS SETTLE_MS program [args...]
 *     starts the program, waits for its first frame and SETTLE_MS, then starts it
 *     again and times the second start from exec to its exit:
 *     handover MS STATUS WINDOWS         WINDOWS: new windows the second start showed
 *     nohandover first                   the first instance showed no window
 *     nohandover running MS WINDOWS      the second one still ran after TIMEOUT_MS
 *
 *   swayTimer exit TIMEOUT_MS SETTLE_MS program [args...]
 *     times the program from exec to its exit:
 *     exited MS STATUS                   or: running MS (ended at TIMEOUT_MS)
 *
 * Every program started is ended (SIGTERM, then SIGKILL) before swayTimer returns.
 * Times are in milliseconds from just before fork to the moment the event was read.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const char magic[] = "i3-ipc";
enum { subscribe = 2, windowEvent = 0x80000003u };

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int readFully(int fd, void* buffer, size_t size, int timeoutMs)
{
    char* p = buffer;
    while (size) {
        struct pollfd w = {fd, POLLIN, 0};
        if (poll(&w, 1, timeoutMs) <= 0)
            return -1;
        const ssize_t n = read(fd, p, size);
        if (n <= 0)
            return -1;
        p += n;
        size -= (size_t)n;
    }
    return 0;
}

/* One message: its type, and its payload (malloc'd, NUL-ended) in *payload. */
static int readMessage(int fd, uint32_t* type, char** payload, int timeoutMs)
{
    char header[14];
    if (readFully(fd, header, sizeof header, timeoutMs) != 0 || memcmp(header, magic, 6) != 0)
        return -1;
    uint32_t length;
    memcpy(&length, header + 6, 4);
    memcpy(type, header + 10, 4);
    *payload = malloc(length + 1u);
    if (!*payload || readFully(fd, *payload, length, timeoutMs) != 0)
        return -1;
    (*payload)[length] = 0;
    return 0;
}

/* A window event that announces a new window (sway sends it with the first buffer). */
static int isNewWindow(uint32_t type, const char* payload)
{
    return type == windowEvent && strstr(payload, "\"change\": \"new\"") != NULL;
}

static int connectToSway(void)
{
    const char* path = getenv("SWAYSOCK");
    if (!path || strlen(path) >= sizeof(((struct sockaddr_un*)0)->sun_path)) {
        fprintf(stderr, "swayTimer: SWAYSOCK names no socket\n");
        exit(2);
    }
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    strcpy(address.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, (struct sockaddr*)&address, sizeof address) != 0) {
        fprintf(stderr, "swayTimer: cannot reach sway at %s: %s\n", path, strerror(errno));
        exit(2);
    }
    const char events[] = "[\"window\"]";
    const uint32_t length = sizeof events - 1, type = subscribe;
    char message[14 + sizeof events];
    memcpy(message, magic, 6);
    memcpy(message + 6, &length, 4);
    memcpy(message + 10, &type, 4);
    memcpy(message + 14, events, length);
    uint32_t answerType;
    char* answer = NULL;
    if (write(fd, message, 14 + length) != (ssize_t)(14 + length) || readMessage(fd, &answerType, &answer, 2000) != 0 ||
        !strstr(answer, "true")) {
        fprintf(stderr, "swayTimer: sway refused the subscription\n");
        exit(2);
    }
    free(answer);
    return fd;
}

static pid_t launch(char** argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

/* Ends pid and gives its peak memory in KiB. */
static long finish(pid_t pid)
{
    kill(pid, SIGTERM);
    int status;
    struct rusage usage;
    for (int i = 0; i < 200; ++i) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return usage.ru_maxrss;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

/* Waits until a new window shows, pid exits or timeoutMs pass from start:
 * 1 shown, 0 exited (*status set), -1 timed out. */
static int awaitFrame(int sway, pid_t pid, double start, int timeoutMs, int* status)
{
    for (;;) {
        const int left = (int)(start + timeoutMs - nowMs());
        if (left <= 0)
            return -1;
        if (waitpid(pid, status, WNOHANG) == pid)
            return 0;
        struct pollfd w = {sway, POLLIN, 0};
        if (poll(&w, 1, left < 10 ? left : 10) <= 0)
            continue;
        uint32_t type;
        char* payload = NULL;
        if (readMessage(sway, &type, &payload, 1000) != 0) {
            fprintf(stderr, "swayTimer: the connection to sway broke\n");
            exit(2);
        }
        const int isNew = isNewWindow(type, payload);
        free(payload);
        if (isNew)
            return 1;
    }
}

/* Milliseconds from start to pid's exit, or -1 (pid ended) when timeoutMs pass first. */
static double awaitExit(pid_t pid, double start, int timeoutMs, int* status)
{
    for (;;) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return nowMs() - start;
        if (nowMs() - start > timeoutMs) {
            finish(pid);
            return -1;
        }
        usleep(100);
    }
}

static int countNewWindows(int sway)
{
    int n = 0;
    struct pollfd w = {sway, POLLIN, 0};
    while (poll(&w, 1, 0) > 0) {
        uint32_t type;
        char* payload = NULL;
        if (readMessage(sway, &type, &payload, 1000) != 0)
            break;
        n += isNewWindow(type, payload);
        free(payload);
    }
    return n;
}

int main(int argc, char** argv)
{
    if (argc < 5 || (strcmp(argv[1], "start") != 0 && strcmp(argv[1], "second") != 0 && strcmp(argv[1], "exit") != 0)) {
        fprintf(stderr, "usage: swayTimer start|second|exit TIMEOUT_MS SETTLE_MS program [args...]\n");
        return 2;
    }
    const int timeoutMs = atoi(argv[2]), settleMs = atoi(argv[3]);
    char** program = argv + 4;
    const int sway = connectToSway();
    int status = 0;
    if (strcmp(argv[1], "exit") == 0) {
        const double start = nowMs();
        const pid_t pid = launch(program);
        const double ms = awaitExit(pid, start, timeoutMs, &status);
        if (ms >= 0)
            printf("exited %.3f %d\n", ms, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        else
            printf("running %d\n", timeoutMs);
        return 0;
    }

    double start = nowMs();
    const pid_t first = launch(program);
    const int shown = awaitFrame(sway, first, start, timeoutMs, &status);
    const double frameMs = nowMs() - start;
    if (strcmp(argv[1], "start") == 0) {
        if (shown == 1) {
            usleep(settleMs * 1000);
            printf("framed %.3f %ld\n", frameMs, finish(first));
        } else if (shown == 0) {
            printf("noframe exited %d %.3f\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, frameMs);
        } else {
            finish(first);
            printf("noframe timeout %d\n", timeoutMs);
        }
        return 0;
    }

    if (shown != 1) {
        if (shown < 0)
            finish(first);
        printf("nohandover first\n");
        return 0;
    }
    usleep(settleMs * 1000);
    countNewWindows(sway);
    start = nowMs();
    const pid_t second = launch(program);
    const double ms = awaitExit(second, start, timeoutMs, &status);
    if (ms >= 0)
        printf("handover %.3f %d %d\n", ms, WIFEXITED(status) ? WEXITSTATUS(status) : -1, countNewWindows(sway));
    else
        printf("nohandover running %d %d\n", timeoutMs, countNewWindows(sway));
    finish(first);
    return 0;
}
