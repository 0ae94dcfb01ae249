/*
 * Packs rows of bytes into run-length records and unpacks them from memory or from a file
 * descriptor. A record opens with a signed byte n: from 0 up, n + 1 bytes to copy follow; from -1
 * to -127, one byte follows, to be repeated 1 - n times; -128 stands alone and gives nothing. The
 * packer gathers pending bytes and writes them as one record when their kind changes, at 126 bytes
 * or at the end of the row. The unpackers go on until count bytes are stored, and a run that
 * reaches past the row is cut there.
 */
#include "formats/bytepack.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pending bytes: buf[0..nbuf), a run of equal bytes begins at rstart.
struct cPacker {
    // Written without a bound, so the caller provides room for the worst case: 126 bytes without
    // runs take 127, 252 take 254.
    unsigned char* out;
    int put = 0;

    void Literal(const unsigned char* bytes, int n)
    {
        out[put++] = static_cast<unsigned char>(n - 1);
        std::memcpy(out + put, bytes, std::size_t(n));
        put += n;
    }
    void Run(unsigned char c, int n)
    {
        // A run of 3 gives -2, stored as 0xFE. BytePack passes 2 to 126, so the byte stays between
        // -1 and -125 and never becomes the empty record -128.
        out[put++] = static_cast<unsigned char>(1 - n);
        out[put++] = c;
    }
};

} // namespace

namespace {

// How many of the first `room` bytes of p equal c.
inline int LeadingEqual(const unsigned char* p, unsigned char c, int room)
{
    int k = 0;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi8(static_cast<char>(c));
    for (; k + 16 <= room; k += 16) {
        // The mask fills only the low 16 bits; without the 0xffff its complement would never be
        // zero, and a block of 16 equal bytes would count as differing.
        const unsigned differ =
            ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)), want))) &
            0xffffu;
        if (differ)
            return k + __builtin_ctz(differ);
    }
#endif
    while (k < room && p[k] == c)
        ++k;
    return k;
}

// How many of the first `room` bytes of p each differ from the byte before them (p[-1]
// is readable).
inline int LeadingDistinct(const unsigned char* p, int room)
{
    int k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= room; k += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
        const unsigned same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before)));
        if (same)
            return k + __builtin_ctz(same);
    }
#endif
    while (k < room && p[k] != p[k - 1])
        ++k;
    return k;
}

} // namespace

int BytePack(const unsigned char* row, unsigned char* out, int count)
{
    if (count < 1)
        return 0;
    cPacker p{out};
    // The pending bytes are always a stretch of row: row[start .. start + nbuf); a run of
    // equal bytes begins at start + rstart. Stretches that only grow the pending record
    // (equal bytes within a run, bytes unlike their neighbour within a literal) are
    // skipped many bytes at a time; every other byte takes the step below.
    int start = 0, nbuf = 1, rstart = 0;
    bool run = false;
    unsigned char prev = row[0];
    int i = 1;
    while (i < count) {
        if (run) {
            // The skip stops at 126 pending bytes, so that the step below sees the next byte and
            // closes the record.
            const int m = LeadingEqual(row + i, prev, std::min(126 - nbuf, count - i));
            i += m;
            nbuf += m;
        } else {
            const int m = LeadingDistinct(row + i, std::min(126 - nbuf, count - i));
            if (m > 0) {
                i += m;
                nbuf += m;
                // The last byte skipped may be the first of a run, so the run is counted from it.
                rstart = nbuf - 1;
                prev = row[i - 1];
            }
        }
        if (i >= count)
            break;
        unsigned char const c = row[i];
        ++nbuf;
        if (!run) {
            if (nbuf > 126) {
                // The current byte is not part of this literal; it opens the next record.
                p.Literal(row + start, nbuf - 1);
                start = i;
                nbuf = 1;
                rstart = 0;
            } else if (c == prev) {
                // Inside a literal a run needs three equal bytes: A B B C stays one literal of 5
                // bytes, while A B B B becomes 0 A, -2 B. At the start of a record two are enough,
                // as no literal has to be closed first.
                if (nbuf - rstart >= 3) {
                    if (rstart > 0) {
                        p.Literal(row + start, rstart);
                        start += rstart;
                        nbuf -= rstart;
                        rstart = 0;
                    }
                    run = true;
                } else if (rstart == 0) {
                    run = true;
                }
            } else {
                rstart = nbuf - 1;
            }
        } else if (c != prev || nbuf - rstart > 126) {
            // Reached also when c equals prev but the run already holds 126 bytes; the rest then
            // starts a new record.
            p.Run(prev, nbuf - 1 - rstart);
            start = i;
            nbuf = 1;
            rstart = 0;
            run = false;
        }
        prev = c;
        ++i;
    }
    if (run)
        p.Run(prev, nbuf - rstart);
    else
        p.Literal(row + start, nbuf);
    return p.put;
}

const signed char* zdecrunch(const signed char* in, const signed char* end, unsigned char* row, int count)
{
    int done = 0;
    while (done < count) {
        if (!in || in >= end)
            return nullptr;
        const int c = *in++;
        if (c >= 0) {
            int k = c + 1;
            // The whole literal must lie in the input, even when the row needs only part of it.
            if (end - in < k)
                return nullptr;
            int const take = k < count - done ? k : count - done;
            std::memcpy(row + done, in, std::size_t(take));
            in += take;
            done += take;
        } else if (c != -128) {
            if (in >= end)
                return nullptr;
            int k = 1 - c;
            if (k > count - done)
                k = count - done;
            std::memset(row + done, static_cast<unsigned char>(*in++), std::size_t(k));
            done += k;
        }
    }
    return in;
}

int filedecrunch(int fd, unsigned char* row, int count)
{
    if (count < 1)
        return 1;
    // Reads ahead (a packed row is at most about twice its length) and seeks back
    // to just after the records used.
    unsigned char buffer[16384];
    std::size_t const want = std::min<std::size_t>(sizeof buffer, 2 * std::size_t(count) + 16);
    std::size_t len = 0, pos = 0;
    auto next = [&](unsigned char* out, std::size_t n) {
        while (n > 0) {
            if (pos == len) {
                ssize_t r;
                do
                    r = ::read(fd, buffer, want);
                while (r < 0 && errno == EINTR);
                // End of file counts as failure here, since the row still needs bytes.
                if (r <= 0)
                    return false;
                len = std::size_t(r);
                pos = 0;
            }
            std::size_t const take = std::min(n, len - pos);
            if (out) {
                std::memcpy(out, buffer + pos, take);
                out += take;
            }
            pos += take;
            n -= take;
        }
        return true;
    };
    int done = 0, result = 1;
    while (done < count) {
        unsigned char c;
        if (!next(&c, 1)) {
            result = -1;
            break;
        }
        int const n = static_cast<signed char>(c);
        if (n >= 0) {
            int const k = n + 1;
            int const take = k < count - done ? k : count - done;
            // Literal bytes past the end of the row are read and dropped, so the position ends
            // after the whole record.
            if (!next(row + done, std::size_t(take)) || (take < k && !next(nullptr, std::size_t(k - take)))) {
                result = -1;
                break;
            }
            done += take;
        } else if (n != -128) {
            unsigned char v;
            if (!next(&v, 1)) {
                result = -1;
                break;
            }
            int k = 1 - n;
            if (k > count - done)
                k = count - done;
            std::memset(row + done, v, std::size_t(k));
            done += k;
        }
    }
    // Bytes are left over only after a full row, as a failed next has used up its buffer. They
    // need a descriptor that can seek; otherwise the answer is -1 though the row is filled.
    if (len > pos && ::lseek(fd, -off_t(len - pos), SEEK_CUR) < 0)
        return -1;
    return result;
}
