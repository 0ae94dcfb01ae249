// The reference of the loaders' benchmarks: one read() of a whole file into a
// buffer of its size touched before.
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace nRawRead {

// A buffer of the file's size, touched.
inline std::vector<unsigned char> BufferFor(std::string const& path)
{
    int const fd = ::open(path.c_str(), O_RDONLY);
    off_t const size = fd < 0 ? 0 : ::lseek(fd, 0, SEEK_END);
    if (fd >= 0)
        ::close(fd);
    return std::vector<unsigned char>(std::size_t(size > 0 ? size : 0), 1);
}

// One read() of the whole file into the buffer.
inline void RawRead(std::string const& path, std::vector<unsigned char>& buffer)
{
    int const fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
    benchmark::ClobberMemory();
}

} // namespace nRawRead
