// A rectangle of a plug-in's pixel buffer: words 1 to 5 of a block (x, y,
// width, height, modulo), clipped against an area while the buffer keeps its
// geometry.
#pragma once

#include <cstddef>
#include <cstdint>

struct cPixelRect {
    int x, y, w, h;
    long pitch;          // width + modulo, pixels per buffer row
    int skipX = 0;       // columns and rows of the buffer before the first kept one
    int skipY = 0;

    explicit cPixelRect(intptr_t const* block)
        : x(int(block[1])), y(int(block[2])), w(int(block[3])), h(int(block[4])),
          pitch(long(block[3]) + long(block[5]))
    {
    }
    // Cuts to [left, right) x [top, bottom); false when nothing is left.
    bool Clip(int left, int top, int right, int bottom);
    // Buffer index of the first kept pixel of kept row j.
    std::size_t Offset(int j) const { return std::size_t(skipY + j) * std::size_t(pitch) + std::size_t(skipX); }
};
