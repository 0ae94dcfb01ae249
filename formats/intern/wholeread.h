// Exactly n bytes from a descriptor, through short reads and interrupted calls:
// at its position (offset < 0) or at an offset, which leaves the position alone.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

[[nodiscard]] inline bool ReadWhole(int fd, void* out, std::size_t n, std::int64_t offset = -1)
{
    auto* p = static_cast<std::uint8_t*>(out);
    while (n > 0) {
        ssize_t const r = offset < 0 ? ::read(fd, p, n) : ::pread(fd, p, n, off_t(offset));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= std::size_t(r);
        if (offset >= 0)
            offset += r;
    }
    return true;
}
