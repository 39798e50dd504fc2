/* Reads an exFAT image's root folder the way a system other than Linux would,
 * without any driver: every entry set of the name given, its checksum checked.
 *
 *   exfatFiles IMAGE NAME PREFIX
 *
 * Writes the bytes of each valid entry set's file to PREFIX.1, PREFIX.2 ... in
 * the folder's order, and prints "VALID BROKEN": the entry sets of that name
 * (ASCII letters in either case) whose checksum holds, and those whose
 * checksum does not. Exits 2 when the image is no exFAT. */
#include <ctype.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static FILE* image;
static uint32_t sectorSize, clusterSize, fatOffset, heapOffset, clusterCount;

static int readAt(void* buffer, size_t length, uint64_t offset)
{
    return fseeko(image, (off_t)offset, SEEK_SET) == 0 && fread(buffer, 1, length, image) == length ? 0 : -1;
}

static uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t)le32(p + 4) << 32; }

static uint32_t nextCluster(uint32_t cluster)
{
    unsigned char entry[4];
    return readAt(entry, 4, (uint64_t)fatOffset * sectorSize + 4ull * cluster) == 0 ? le32(entry) : 0xFFFFFFFF;
}

static int validCluster(uint32_t cluster) { return cluster >= 2 && cluster < clusterCount + 2; }
static uint64_t clusterAt(uint32_t cluster) { return (uint64_t)heapOffset * sectorSize + (uint64_t)(cluster - 2) * clusterSize; }

/* The root folder's entries, its clusters joined, at most 1 MiB of them. */
static unsigned char* readFolder(uint32_t first, size_t* length)
{
    unsigned char* entries = NULL;
    *length = 0;
    for (uint32_t cluster = first; validCluster(cluster) && *length < (1u << 20); cluster = nextCluster(cluster)) {
        entries = realloc(entries, *length + clusterSize);
        if (readAt(entries + *length, clusterSize, clusterAt(cluster)) != 0)
            break;
        *length += clusterSize;
    }
    return entries;
}

static int nameIs(const unsigned char* set, unsigned secondaries, const char* name)
{
    const size_t length = set[32 + 3];
    if (length != strlen(name))
        return 0;
    size_t at = 0;
    for (unsigned i = 2; i <= secondaries && at < length; ++i) {
        const unsigned char* entry = set + 32 * i;
        if (entry[0] != 0xC1)
            return 0;
        for (unsigned c = 0; c < 15 && at < length; ++c, ++at) {
            const unsigned unit = entry[2 + 2 * c] | entry[3 + 2 * c] << 8;
            if (unit > 127 || tolower((int)unit) != tolower((unsigned char)name[at]))
                return 0;
        }
    }
    return at == length;
}

static int checksumHolds(const unsigned char* set, unsigned secondaries)
{
    uint16_t sum = 0;
    for (size_t i = 0; i < 32u * (secondaries + 1); ++i)
        if (i != 2 && i != 3)
            sum = (uint16_t)(((sum & 1) ? 0x8000 : 0) + (sum >> 1) + set[i]);
    return sum == (set[2] | set[3] << 8);
}

static void writeData(const unsigned char* stream, const char* path)
{
    FILE* out = fopen(path, "wb");
    uint64_t left = le64(stream + 8);  /* valid data length */
    const int contiguous = stream[1] & 2;
    unsigned char* buffer = malloc(clusterSize);
    for (uint32_t cluster = le32(stream + 20); out && left > 0 && validCluster(cluster);
         cluster = contiguous ? cluster + 1 : nextCluster(cluster)) {
        const size_t part = left < clusterSize ? (size_t)left : clusterSize;
        if (readAt(buffer, part, clusterAt(cluster)) != 0)
            break;
        fwrite(buffer, 1, part, out);
        left -= part;
    }
    free(buffer);
    if (out)
        fclose(out);
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fputs("usage: exfatFiles IMAGE NAME PREFIX\n", stderr);
        return 2;
    }
    unsigned char boot[512];
    image = fopen(argv[1], "rb");
    if (!image || readAt(boot, sizeof boot, 0) != 0 || memcmp(boot + 3, "EXFAT   ", 8) != 0) {
        fprintf(stderr, "exfatFiles: %s is no exFAT\n", argv[1]);
        return 2;
    }
    fatOffset = le32(boot + 80);
    heapOffset = le32(boot + 88);
    clusterCount = le32(boot + 92);
    sectorSize = 1u << boot[108];
    clusterSize = sectorSize << boot[109];
    size_t length = 0;
    unsigned char* entries = readFolder(le32(boot + 96), &length);
    unsigned valid = 0, broken = 0;
    for (size_t at = 0; at + 32 <= length && entries[at] != 0; at += 32) {
        if (entries[at] != 0x85)
            continue;
        const unsigned secondaries = entries[at + 1];
        if (secondaries < 2 || at + 32u * (secondaries + 1) > length || entries[at + 32] != 0xC0 ||
            !nameIs(entries + at, secondaries, argv[2]))
            continue;
        if (!checksumHolds(entries + at, secondaries)) {
            ++broken;
            continue;
        }
        char path[4096];
        snprintf(path, sizeof path, "%s.%u", argv[3], ++valid);
        writeData(entries + at + 32, path);
    }
    printf("%u %u\n", valid, broken);
    free(entries);
    return 0;
}
