#include "platform/movietables.h"

#include "core/limits.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Atoms holding further atoms that lead to sample tables.
bool Container(char const* type)
{
    static char const* const containers[] = {"moov", "trak", "mdia", "minf", "stbl", "edts", "mvex", "moof", "traf"};
    for (char const* c : containers)
        if (std::memcmp(type, c, 4) == 0)
            return true;
    return false;
}

// Bytes of one entry of a table of fixed entries after version, flags and count; 0 for other atoms.
std::uint64_t EntryBytes(char const* type, unsigned version)
{
    struct Table {
        char const* type;
        std::uint64_t bytes;
    };
    static Table const tables[] = {{"stco", 4}, {"co64", 8}, {"stss", 4}, {"stps", 4},
                                   {"stts", 8}, {"ctts", 8}, {"stsc", 12}};
    for (Table const& t : tables)
        if (std::memcmp(type, t.type, 4) == 0)
            return t.bytes;
    if (std::memcmp(type, "elst", 4) == 0)
        return version == 1 ? 20 : 12;
    return 0;
}

std::uint32_t Big32(unsigned char const* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

class cAtomWalk {
public:
    cAtomWalk(int fd, std::uint64_t size) : mFd(fd), mSize(size) {}

    // The atoms from begin to end; false at a table out of bounds.
    bool Walk(std::uint64_t begin, std::uint64_t end, int depth)
    {
        if (depth > nLimits::kMovieAtomDepth)
            return true;
        std::uint64_t pos = begin;
        while (end - pos >= 8) {
            unsigned char head[16];
            if (!Read(pos, head, 8))
                return false;
            std::uint64_t size = Big32(head);
            std::uint64_t header = 8;
            if (size == 1) {
                if (end - pos < 16 || !Read(pos + 8, head + 8, 8))
                    return true;
                size = std::uint64_t(Big32(head + 8)) << 32 | Big32(head + 12);
                header = 16;
            } else if (size == 0) {
                size = end - pos;
            }
            if (size < header)
                return true; // the demuxer stops here too
            // An atom running past its parent is read as far as the parent goes.
            if (size > end - pos)
                size = end - pos;
            char const* type = reinterpret_cast<char const*>(head + 4);
            std::uint64_t const body = pos + header, bodyEnd = pos + size;
            if (Container(type)) {
                if (!Walk(body, bodyEnd, depth + 1))
                    return false;
            } else if (!TableFits(type, body, bodyEnd - body)) {
                return false;
            }
            pos = bodyEnd;
        }
        return true;
    }

private:
    bool Read(std::uint64_t at, unsigned char* out, std::size_t n)
    {
        // pread: the descriptor's own offset, which its other reader may use, stays.
        while (n > 0) {
            ssize_t const got = ::pread(mFd, out, n, off_t(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            out += got;
            at += std::uint64_t(got);
            n -= std::size_t(got);
        }
        return true;
    }

    bool TableFits(char const* type, std::uint64_t body, std::uint64_t length)
    {
        bool const sizes = std::memcmp(type, "stsz", 4) == 0, compact = std::memcmp(type, "stz2", 4) == 0,
                   run = std::memcmp(type, "trun", 4) == 0;
        if (!sizes && !compact && !run && EntryBytes(type, 0) == 0)
            return true; // not a table
        unsigned char p[12];
        if (sizes || compact) {
            // Version and flags, one size for every sample (or a field width), the count, the table.
            if (length < 12)
                return true;
            if (!Read(body, p, 12))
                return false;
            std::uint32_t const count = Big32(p + 8);
            if (!Samples(count))
                return false;
            if (compact)
                return (std::uint64_t(count) * p[7] + 7) / 8 <= length - 12;
            return Big32(p + 4) != 0 || count <= (length - 12) / 4;
        }
        if (length < 8)
            return true;
        if (!Read(body, p, 8))
            return false;
        std::uint32_t const count = Big32(p + 4);
        if (run) {
            // A fragment's run: optional offset and first flags, then the fields its flags name per sample.
            std::uint32_t const flags = Big32(p) & 0xffffff;
            std::uint64_t const fixed = 8 + (flags & 0x1 ? 4 : 0) + (flags & 0x4 ? 4 : 0);
            std::uint64_t const perSample = 4 * std::uint64_t(std::popcount(flags & 0xf00));
            return Samples(count) && fixed <= length && (perSample == 0 || count <= (length - fixed) / perSample);
        }
        std::uint64_t const entry = EntryBytes(type, p[0]);
        return entry == 0 || count <= (length - 8) / entry;
    }

    // A sample takes at least a byte of the file.
    bool Samples(std::uint64_t count) const { return count <= mSize; }

    int mFd;
    std::uint64_t mSize;
};

} // namespace

bool MovieTablesFit(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return false;
    return cAtomWalk(fd, std::uint64_t(st.st_size)).Walk(0, std::uint64_t(st.st_size), 0);
}
