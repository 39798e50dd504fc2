/* Replays a card's write log, as device-mapper's log-writes target records it,
 * onto a copy of the card, and has every state checked.
 *
 *   logReplay LOG IMAGE MARK COMMAND
 *
 * IMAGE is the card as it was when the log began; each logged write is applied
 * to it in the order the card received it. From the mark named MARK on, after
 * each sector that a write changes, COMMAND runs (through sh) with the state's
 * number as its argument, and may look at IMAGE. Prints one line: the states
 * checked and how many of them COMMAND failed. Exits 0 when none failed, 1 when
 * any did, 2 when the log cannot be read or MARK is not in it. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The log's layout: a super block in its first sector, then one entry after
 * another, each a sector of header followed by the data it wrote. */
#define LOG_MAGIC 0x6a736677736872ULL
#define LOG_MARK (1u << 3)
#define LOG_DISCARD (1u << 2)

struct logSuper {
    uint64_t magic, version, entries;
    uint32_t sectorSize;
} __attribute__((packed));

struct logEntry {
    uint64_t sector, sectors, flags, dataLength;
} __attribute__((packed));

static int fail(const char* what)
{
    fprintf(stderr, "logReplay: %s: %s\n", what, errno ? strerror(errno) : "malformed");
    return 2;
}

static int readAt(int fd, void* buffer, size_t length, off_t offset)
{
    return pread(fd, buffer, length, offset) == (ssize_t)length ? 0 : -1;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fputs("usage: logReplay LOG IMAGE MARK COMMAND\n", stderr);
        return 2;
    }
    const int log = open(argv[1], O_RDONLY);
    const int image = open(argv[2], O_RDWR);
    if (log < 0 || image < 0)
        return fail("open");
    struct logSuper super;
    errno = 0;
    if (readAt(log, &super, sizeof super, 0) != 0 || super.magic != LOG_MAGIC || super.sectorSize == 0 ||
        super.sectorSize > 65536)
        return fail(argv[1]);
    const uint64_t size = super.sectorSize;
    char* header = malloc(size);
    char* data = NULL;
    size_t dataCapacity = 0;
    off_t at = (off_t)size;
    int checking = 0;
    unsigned states = 0, failed = 0;
    for (uint64_t n = 0; n < super.entries; ++n) {
        struct logEntry entry;
        if (readAt(log, header, size, at) != 0)
            return fail("an entry");
        memcpy(&entry, header, sizeof entry);
        at += (off_t)size;
        if (entry.flags & LOG_MARK) {
            const size_t length = entry.dataLength < size - sizeof entry ? entry.dataLength : size - sizeof entry;
            if (length == strlen(argv[3]) && memcmp(header + sizeof entry, argv[3], length) == 0)
                checking = 1;
            continue;
        }
        const size_t bytes = (size_t)(entry.sectors * size);
        if (bytes == 0)
            continue;  /* a flush alone changes nothing the card holds */
        if (bytes > dataCapacity) {
            data = realloc(data, bytes);
            dataCapacity = bytes;
        }
        if (entry.flags & LOG_DISCARD)
            memset(data, 0, bytes);  /* what a discarded sector reads is the card's affair: zeros here */
        else {
            if (readAt(log, data, bytes, at) != 0)
                return fail("an entry's data");
            at += (off_t)bytes;
        }
        if (!checking) {
            if (pwrite(image, data, bytes, (off_t)(entry.sector * size)) != (ssize_t)bytes)
                return fail(argv[2]);
            continue;
        }
        /* A card pulled midway through a write of several sectors holds some of them. */
        for (uint64_t done = 0; done < entry.sectors; ++done) {
            if (pwrite(image, data + done * size, size, (off_t)((entry.sector + done) * size)) != (ssize_t)size)
                return fail(argv[2]);
            char command[4096];
            snprintf(command, sizeof command, "%s %u", argv[4], states);
            ++states;
            if (system(command) != 0)
                ++failed;
        }
    }
    if (!checking) {
        fprintf(stderr, "logReplay: no mark %s in %s\n", argv[3], argv[1]);
        return 2;
    }
    printf("%u states, %u bad\n", states, failed);
    return failed ? 1 : 0;
}
