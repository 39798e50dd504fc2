/* The host's side of a card guest: starts QEMU and takes the card out at the
 * moment the guest asks, as a user pulling it would.
 *
 *   cardHost WORK -- qemu-system-x86_64 ARGS...
 *
 * Listens on WORK/qmp.sock and WORK/control.sock, where QEMU connects as a
 * client (-qmp unix:WORK/qmp.sock and a chardev socket on WORK/control.sock
 * behind the guest's second serial port), then serves the guest's requests
 * on the control line until QEMU ends:
 *
 *   "copy DISK NAME\n"  stops the virtual machine (QMP "stop" returns once
 *                       every request in flight has reached the image),
 *                       copies WORK/DISK.img to WORK/copies/NAME.img, lets
 *                       the machine go on ("cont") and answers "copied\n",
 *                       or "error TEXT\n".
 *
 * Exits with QEMU's exit status, or 1 when QEMU could not be run. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

static const char* work;
static int qemuStatus = -1;  /* once QEMU has been reaped */

static void die(const char* what)
{
    fprintf(stderr, "cardHost: %s: %s\n", what, strerror(errno));
    exit(1);
}

static int listenAt(const char* name)
{
    struct sockaddr_un address = { .sun_family = AF_UNIX };
    if ((size_t)snprintf(address.sun_path, sizeof address.sun_path, "%s/%s", work, name) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        die(name);
    }
    unlink(address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || bind(fd, (struct sockaddr*)&address, sizeof address) != 0 || listen(fd, 1) != 0)
        die(address.sun_path);
    return fd;
}

/* Waits for QEMU to connect to listener; -1 when QEMU ended first. */
static int acceptFrom(int listener, pid_t qemu)
{
    for (;;) {
        struct pollfd ready = { .fd = listener, .events = POLLIN };
        const int n = poll(&ready, 1, 200);
        if (n > 0)
            return accept4(listener, NULL, NULL, SOCK_CLOEXEC);
        if (n < 0 && errno != EINTR)
            die("poll");
        if (waitpid(qemu, &qemuStatus, WNOHANG) == qemu)
            return -1;
    }
}

/* One line (without its newline) into line; false at the end of the stream. */
static int readLine(int fd, char* line, size_t size)
{
    size_t got = 0;
    for (;;) {
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        if (c == '\n') {
            line[got] = '\0';
            return 1;
        }
        if (got + 1 < size)
            line[got++] = c;
    }
}

static void writeText(int fd, const char* text)
{
    for (size_t done = 0, size = strlen(text); done < size;) {
        const ssize_t n = write(fd, text + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            die("write");
        done += (size_t)n;
    }
}

/* Sends a QMP command and waits for its answer, passing over the events. */
static int qmp(int fd, const char* command)
{
    char line[4096];
    writeText(fd, command);
    writeText(fd, "\n");
    while (readLine(fd, line, sizeof line)) {
        if (strstr(line, "\"return\""))
            return 1;
        if (strstr(line, "\"error\"")) {
            fprintf(stderr, "cardHost: %s: %s\n", command, line);
            return 0;
        }
    }
    return 0;
}

/* A byte-exact copy; blocks of zeros stay holes, as the sparse image has them. */
static int copyImage(const char* from, const char* to, char* failure, size_t size)
{
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        snprintf(failure, size, "%s: %s", from, strerror(errno));
        return 0;
    }
    const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        snprintf(failure, size, "%s: %s", to, strerror(errno));
        close(in);
        return 0;
    }
    static char block[1 << 16];
    static const char zeros[sizeof block];
    off_t offset = 0;
    int ok = 1;
    for (;;) {
        const ssize_t n = pread(in, block, sizeof block, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            snprintf(failure, size, "%s: %s", from, strerror(errno));
            ok = 0;
        }
        if (n <= 0)
            break;
        if (memcmp(block, zeros, (size_t)n) != 0 && pwrite(out, block, (size_t)n, offset) != n) {
            snprintf(failure, size, "%s: %s", to, strerror(errno));
            ok = 0;
            break;
        }
        offset += n;
    }
    if (ok && ftruncate(out, offset) != 0) {
        snprintf(failure, size, "%s: %s", to, strerror(errno));
        ok = 0;
    }
    close(in);
    if (close(out) != 0 && ok) {
        snprintf(failure, size, "%s: %s", to, strerror(errno));
        ok = 0;
    }
    return ok;
}

/* A disk or copy name: letters, digits, '-', '_' and '.', not starting with '.'. */
static int plainName(const char* name)
{
    if (!*name || *name == '.')
        return 0;
    for (const char* c = name; *c; ++c)
        if (!(('a' <= *c && *c <= 'z') || ('A' <= *c && *c <= 'Z') || ('0' <= *c && *c <= '9') || strchr("-_.", *c)))
            return 0;
    return 1;
}

static void serve(int control, int monitor)
{
    char line[512];
    while (readLine(control, line, sizeof line)) {
        char disk[200], name[200], from[1024], to[1024], answer[1200], failure[1100] = "";
        if (sscanf(line, "copy %199s %199s", disk, name) != 2 || !plainName(disk) || !plainName(name)) {
            writeText(control, "error a request is \"copy DISK NAME\"\n");
            continue;
        }
        snprintf(from, sizeof from, "%s/%s.img", work, disk);
        snprintf(to, sizeof to, "%s/copies/%s.img", work, name);
        if (!qmp(monitor, "{\"execute\":\"stop\"}")) {
            writeText(control, "error the machine did not stop\n");
            continue;
        }
        const int copied = copyImage(from, to, failure, sizeof failure);
        if (!qmp(monitor, "{\"execute\":\"cont\"}"))
            die("the machine did not go on");
        if (copied)
            snprintf(answer, sizeof answer, "copied\n");
        else
            snprintf(answer, sizeof answer, "error %s\n", failure);
        writeText(control, answer);
    }
}

int main(int argc, char** argv)
{
    if (argc < 4 || strcmp(argv[2], "--") != 0) {
        fputs("usage: cardHost WORK -- qemu-system-x86_64 ARGS...\n", stderr);
        return 2;
    }
    work = argv[1];
    signal(SIGPIPE, SIG_IGN);
    char copies[1024];
    snprintf(copies, sizeof copies, "%s/copies", work);
    if (mkdir(copies, 0755) != 0 && errno != EEXIST)
        die(copies);
    const int qmpListener = listenAt("qmp.sock");
    const int controlListener = listenAt("control.sock");

    const pid_t qemu = fork();
    if (qemu < 0)
        die("fork");
    if (qemu == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  /* a timeout that ends the helper ends the machine */
        execvp(argv[3], argv + 3);
        fprintf(stderr, "cardHost: %s: %s\n", argv[3], strerror(errno));
        _exit(127);
    }
    /* QEMU opens its chardevs in the order of its command line; accept both before serving either. */
    const int monitor = acceptFrom(qmpListener, qemu);
    const int control = monitor < 0 ? -1 : acceptFrom(controlListener, qemu);
    char greeting[4096];
    if (control >= 0 && readLine(monitor, greeting, sizeof greeting) && qmp(monitor, "{\"execute\":\"qmp_capabilities\"}"))
        serve(control, monitor);

    int status = qemuStatus;
    if (status == -1 && waitpid(qemu, &status, 0) != qemu)
        die("waitpid");
    if (control < 0) {
        fputs("cardHost: QEMU ended before it connected\n", stderr);
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
