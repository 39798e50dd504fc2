/* Peers that try to hold up the running instance's hand-over socket: SILENT
 * connections that never send a byte, and one that sends a folder's name one
 * byte every 0.95 s and never ends it. Each is made again as soon as the
 * instance closes it, for SECONDS.
 *
 *   handOverPeers SOCKET SILENT SECONDS
 *     closed N      how many times the instance closed one of them; exit 0
 */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

static const char* socketPath;

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int connectPeer(void)
{
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, socketPath, sizeof address.sun_path - 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0 || connect(s, (const struct sockaddr*)&address, sizeof address) != 0) {
        perror("handOverPeers: connect");
        exit(2);
    }
    return s;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: handOverPeers SOCKET SILENT SECONDS\n");
        return 2;
    }
    socketPath = argv[1];
    const int silent = atoi(argv[2]);
    const double end = nowMs() + atof(argv[3]) * 1000;
    const int count = silent + 1; /* the last one drips */
    struct pollfd* peers = calloc((size_t)count, sizeof *peers);
    for (int i = 0; i < count; ++i)
        peers[i] = (struct pollfd){connectPeer(), POLLIN, 0};
    const char name[] = "/tmp/a folder sent one byte at a time";
    size_t dripped = 0;
    double nextDrip = nowMs() + 950;
    long closed = 0;
    while (nowMs() < end) {
        poll(peers, (nfds_t)count, 50);
        for (int i = 0; i < count; ++i) {
            char byte;
            if (peers[i].revents && recv(peers[i].fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                close(peers[i].fd);
                peers[i].fd = connectPeer();
                ++closed;
                if (i == silent)
                    dripped = 0;
            }
        }
        if (nowMs() >= nextDrip) {
            send(peers[silent].fd, name + dripped % (sizeof name - 1), 1, MSG_NOSIGNAL);
            ++dripped;
            nextDrip += 950;
        }
    }
    printf("closed %ld\n", closed);
    return 0;
}
