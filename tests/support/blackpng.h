// A PNG of any size that takes little time and memory to make: grey of one bit a
// pixel, every row black, its rows deflated as they are made.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nBlackPng {

inline std::string Be32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string PngChunk(char const* type, std::string const& data)
{
    std::string const body = std::string(type, 4) + data;
    auto const crc = std::uint32_t(crc32(0, reinterpret_cast<unsigned char const*>(body.data()), uInt(body.size())));
    return Be32(std::uint32_t(data.size())) + body + Be32(crc);
}

inline std::string BlackPng(std::uint32_t w, std::uint32_t h)
{
    std::string ihdr = Be32(w) + Be32(h);
    ihdr += std::string{char(1), char(0), char(0), char(0), char(0)};
    std::vector<unsigned char> row(1 + (w + 7) / 8, 0);
    std::string idat;
    z_stream z{};
    deflateInit(&z, 1);
    std::vector<unsigned char> out(1 << 16);
    for (std::uint32_t y = 0; y <= h; ++y) {
        z.next_in = row.data();
        z.avail_in = y < h ? uInt(row.size()) : 0;
        int const flush = y < h ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", idat)
           + PngChunk("IEND", "");
}

} // namespace nBlackPng
