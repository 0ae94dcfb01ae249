// One premultiplied pixel through a per-alpha colour map: row a (256 bytes) of
// map gives the mapped premultiplied byte of every colour byte at alpha a.
#pragma once

#include "core/pixel.h"

namespace nFilterStack {

inline Pixel MapStraightPixel(Pixel p, unsigned char const* map)
{
    unsigned const a = p & 0xFFu;
    unsigned char const* row = map + a * 256;
    return a | Pixel(row[(p >> 8) & 0xFFu]) << 8 | Pixel(row[(p >> 16) & 0xFFu]) << 16 | Pixel(row[p >> 24]) << 24;
}

} // namespace nFilterStack
