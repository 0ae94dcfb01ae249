/*
 * Reads a PNG's size from its first 24 bytes: 1 for a PNG, 0 for other files that open, -1
 * otherwise, the size staying 0 x 0 unless 1 is returned.
 */
#include "formats/getsize.h"

#include <cstdio>
#include <cstring>

int GetSize(char const* path, int* w, int* h)
{
    if (w)
        *w = 0;
    if (h)
        *h = 0;
    if (!path || !*path)
        return -1;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    unsigned char head[24];
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (n == sizeof head && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        // Big-endian, whatever the machine's order: 00 00 02 80 gives 640.
        auto be = [&](int at) {
            return int((unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
                       (unsigned(head[at + 2]) << 8) | unsigned(head[at + 3]));
        };
        if (w)
            *w = be(16);
        if (h)
            *h = be(20);
        return 1;
    }
    return 0;
}
