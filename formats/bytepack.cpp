#include "formats/bytepack.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

int BytePack(const unsigned char* row, unsigned char* out, int count)
{
    int n = 0, i = 0;
    while (i < count) {
        const int limit = std::min(128, count - i);
        int run = 1;
        // Long runs (the common case of masks) are measured eight bytes at a time.
        if (limit >= 9) {
            const std::uint64_t rep = 0x0101010101010101ull * row[i];
            while (run + 8 <= limit) {
                std::uint64_t w;
                std::memcpy(&w, row + i + run, 8);
                if (w != rep)
                    break;
                run += 8;
            }
        }
        while (run < limit && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out[n++] = static_cast<unsigned char>(1 - run);
            out[n++] = row[i];
            i += run;
            continue;
        }
        // Literals up to the next run of at least two equal bytes.
        int lit = 1;
        while (i + lit < count && lit < 128 && !(i + lit + 1 < count && row[i + lit] == row[i + lit + 1]))
            ++lit;
        out[n++] = static_cast<unsigned char>(lit - 1);
        std::memcpy(out + n, row + i, std::size_t(lit));
        n += lit;
        i += lit;
    }
    return n;
}

const signed char* zdecrunch(const signed char* in, const signed char* end, unsigned char* row, int count)
{
    int done = 0;
    while (done < count) {
        if (!in || in >= end)
            return nullptr;
        const int c = *in++;
        if (c >= 0) {
            const int n = c + 1;
            if (n > count - done || end - in < n)
                return nullptr;
            std::memcpy(row + done, in, std::size_t(n));
            in += n;
            done += n;
        } else if (c != -128) {
            const int n = 1 - c;
            if (n > count - done || in >= end)
                return nullptr;
            std::memset(row + done, static_cast<unsigned char>(*in++), std::size_t(n));
            done += n;
        }
    }
    return in;
}
