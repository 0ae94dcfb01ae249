#include "core/zeropages.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace nOS {

namespace {

constexpr std::uintptr_t kPage = 4096;
// Below this a plain store costs less than asking which pages were written.
constexpr std::size_t kSmallest = 256 * 1024;

bool IsZero(unsigned char const* p, std::size_t bytes)
{
    constexpr std::size_t kStretch = 256;
    while (bytes >= kStretch) {
        std::uint64_t any = 0;
        for (std::size_t i = 0; i < kStretch; i += sizeof any) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            any |= word;
        }
        if (any)
            return false;
        p += kStretch;
        bytes -= kStretch;
    }
    for (std::size_t i = 0; i < bytes; ++i)
        if (p[i])
            return false;
    return true;
}

// The pieces of [dst, dst + bytes) cut at the destination's page boundaries.
template <class Piece>
void ByPage(unsigned char* dst, std::size_t bytes, Piece&& piece)
{
    std::size_t done = 0;
    while (done < bytes) {
        std::uintptr_t const at = reinterpret_cast<std::uintptr_t>(dst + done);
        std::size_t const room = std::size_t(kPage - (at & (kPage - 1)));
        std::size_t const n = room < bytes - done ? room : bytes - done;
        piece(done, n);
        done += n;
    }
}

} // namespace

cUnwrittenPages::cUnwrittenPages(void const* at, std::size_t bytes)
{
    mFirst = reinterpret_cast<std::uintptr_t>(at) & ~(kPage - 1);
    if (!at || !bytes)
        return;
#if defined(__linux__)
    std::uintptr_t const end = reinterpret_cast<std::uintptr_t>(at) + bytes;
    std::size_t const pages = std::size_t((end - mFirst + kPage - 1) / kPage);
    // Opened each time: after a fork the process is another one.
    int const fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    mEntries.resize(pages);
    std::size_t const want = pages * sizeof(std::uint64_t);
    ssize_t const got = ::pread(fd, mEntries.data(), want, off_t(mFirst / kPage * sizeof(std::uint64_t)));
    ::close(fd);
    if (got != ssize_t(want))
        mEntries.clear();
#endif
}

bool cUnwrittenPages::Holds(void const* at, std::size_t bytes) const
{
    if (mEntries.empty() || !bytes)
        return false;
    std::uintptr_t const a = reinterpret_cast<std::uintptr_t>(at);
    if (a < mFirst)
        return false;
    for (std::uintptr_t page = (a & ~(kPage - 1)); page < a + bytes; page += kPage) {
        std::size_t const i = std::size_t((page - mFirst) / kPage);
        // Bit 63: present; bit 62: swapped out.
        if (i >= mEntries.size() || (mEntries[i] >> 62) != 0)
            return false;
    }
    return true;
}

void ClearMemory(void* dst, std::size_t bytes)
{
    auto* d = static_cast<unsigned char*>(dst);
    cUnwrittenPages const unwritten(d, bytes >= kSmallest ? bytes : 0);
    if (!unwritten.Known()) {
        if (bytes)
            std::memset(d, 0, bytes);
        return;
    }
    ByPage(d, bytes, [&](std::size_t at, std::size_t n) {
        if (!unwritten.Holds(d + at, n))
            std::memset(d + at, 0, n);
    });
}

void CopyMemory(void* dst, void const* src, std::size_t bytes)
{
    auto* d = static_cast<unsigned char*>(dst);
    auto const* s = static_cast<unsigned char const*>(src);
    cUnwrittenPages const unwritten(d, bytes >= kSmallest ? bytes : 0);
    if (!unwritten.Known()) {
        if (bytes)
            std::memcpy(d, s, bytes);
        return;
    }
    cUnwrittenPages const source(s, bytes);
    // Reading a page never written would give it memory: the source's are zero unread.
    ByPage(d, bytes, [&](std::size_t at, std::size_t n) {
        bool const clearTarget = unwritten.Holds(d + at, n);
        if (source.Holds(s + at, n)) {
            if (!clearTarget)
                std::memset(d + at, 0, n);
        } else if (!clearTarget || !IsZero(s + at, n)) {
            std::memcpy(d + at, s + at, n);
        }
    });
}

} // namespace nOS
