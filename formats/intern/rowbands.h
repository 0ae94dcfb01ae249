// Rows of one size that follow each other in a file, read into their places band by
// band over the processors, each band converted as soon as it has arrived, while its
// rows are still in the cache.
#pragma once

#include "formats/rowsparallel.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <vector>

struct cRowsRead {
    int whole = 0;            // rows read whole (and converted)
    std::size_t partial = 0;  // bytes read of the row after them, which the file ends within
};

// Reads up to `rows` rows of rowBytes bytes from fd at offset (the file being `length`
// bytes long), row i to dest(i), and calls convert(i) on each row read whole. The bytes
// the file holds of the row after the last whole one are read into it too, unconverted,
// as a reader going row by row leaves them.
template <class Dest, class Convert>
[[nodiscard]] cRowsRead ReadRowBands(int fd, std::uint64_t offset, std::uint64_t length, std::size_t rowBytes, int rows,
                                     Dest const& dest, Convert const& convert)
{
    cRowsRead read;
    if (rows < 1 || rowBytes < 1 || offset >= length)
        return read;
    std::uint64_t const held = (length - offset) / rowBytes;
    int const whole = int(std::min<std::uint64_t>(std::uint64_t(rows), held));
    // Bands of about 256 KiB.
    int const band = int(std::clamp<std::size_t>(std::size_t(262144) / rowBytes, 1, std::min(IOV_MAX, 1024)));
    int const bands = (whole + band - 1) / band;
    // The first row of a band that could not be read.
    std::atomic<int> failedAt{INT_MAX};
    auto readAt = [fd](iovec* v, int n, std::uint64_t at) {
        while (n > 0) {
            ssize_t r = ::preadv(fd, v, n, off_t(at));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return false;
            at += std::uint64_t(r);
            while (n > 0 && std::size_t(r) >= v->iov_len) {
                r -= ssize_t(v->iov_len);
                ++v;
                --n;
            }
            if (n > 0) {
                v->iov_base = static_cast<char*>(v->iov_base) + r;
                v->iov_len -= std::size_t(r);
            }
        }
        return true;
    };
    ForEachRowSlice(bands, [&](int from, int to) {
        std::vector<iovec> v(static_cast<std::size_t>(band));
        for (int b = from; b <= to; ++b) {
            int const r0 = b * band, r1 = std::min(whole, r0 + band);
            if (r0 >= failedAt.load(std::memory_order_relaxed))
                return;
            for (int i = r0; i < r1; ++i)
                v[std::size_t(i - r0)] = iovec{dest(i), rowBytes};
            if (!readAt(v.data(), r1 - r0, offset + std::uint64_t(r0) * rowBytes)) {
                int seen = failedAt.load();
                while (r0 < seen && !failedAt.compare_exchange_weak(seen, r0)) {
                }
                return;
            }
            for (int i = r0; i < r1; ++i)
                convert(i);
        }
    });
    read.whole = std::min(whole, failedAt.load());
    if (read.whole == whole && whole < rows) {
        std::size_t const left = std::size_t(length - offset - std::uint64_t(whole) * rowBytes);
        ssize_t r;
        do
            r = left > 0 ? ::pread(fd, dest(whole), left, off_t(offset + std::uint64_t(whole) * rowBytes)) : 0;
        while (r < 0 && errno == EINTR);
        read.partial = r > 0 ? std::size_t(r) : 0;
    }
    return read;
}
