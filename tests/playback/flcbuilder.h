// Small FLI/FLC files byte by byte, for tests and fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nFlcBuilder {

using Rgb = std::array<std::uint8_t, 3>;

inline std::string Le16(unsigned v)
{
    return std::string{char(v & 0xff), char((v >> 8) & 0xff)};
}

inline std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}

// The 128-byte file header.
inline std::string Header(unsigned type, int frames, int width, int height, int depth, int speed)
{
    std::string h = Le32(0) + Le16(type) + Le16(unsigned(frames)) + Le16(unsigned(width)) + Le16(unsigned(height))
                    + Le16(unsigned(depth)) + Le16(0) + Le32(std::uint32_t(speed));
    h.resize(128, '\0');
    return h;
}

// A sub-chunk: size, type, data.
inline std::string Sub(unsigned type, std::string const& data)
{
    return Le32(std::uint32_t(data.size() + 6)) + Le16(type) + data;
}

// A frame chunk of sub-chunks.
inline std::string Frame(std::vector<std::string> const& subs)
{
    std::string body;
    for (std::string const& s : subs)
        body += s;
    return Le32(std::uint32_t(body.size() + 16)) + Le16(0xF1FA) + Le16(unsigned(subs.size())) + std::string(8, '\0')
           + body;
}

// Palette data: packets of (skip, colours); 256 colours are written as count 0.
inline std::string PaletteData(std::vector<std::pair<int, std::vector<Rgb>>> const& packets)
{
    std::string d = Le16(unsigned(packets.size()));
    for (auto const& [skip, colours] : packets) {
        d += char(skip);
        d += char(colours.size() & 0xff);
        for (Rgb const& c : colours)
            d += std::string{char(c[0]), char(c[1]), char(c[2])};
    }
    return d;
}

} // namespace nFlcBuilder
