// Small masks drawn as text for the mask tests: one string per row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/maskblock.h"

namespace nMaskArt {

// '#' is 65535, '.' is 0, '1' is 1, '+' is 30000.
inline std::uint16_t Value(char c)
{
    switch (c) {
    case '#':
        return 65535;
    case '1':
        return 1;
    case '+':
        return 30000;
    default:
        return 0;
    }
}

inline void Draw(MaskBlock& m, const std::vector<std::string>& art)
{
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.samples[y * m.width + x] = Value(art[y][x]);
}

inline std::vector<std::string> Read(const MaskBlock& m)
{
    std::vector<std::string> art(m.height, std::string(m.width, '?'));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const std::uint16_t v = m.samples[y * m.width + x];
            art[y][x] = v == 65535 ? '#' : v == 0 ? '.' : v == 1 ? '1' : v == 30000 ? '+' : '?';
        }
    return art;
}

} // namespace nMaskArt
