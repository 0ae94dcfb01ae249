// One step of copying a platform pixel block onto the visible pieces of a
// requester: the piece's screen rectangle is mapped back into the source area.
#pragma once

#include <cstdint>

class cOSPixelBlock;

struct cBlitPixelBlock {
    cOSPixelBlock const* source = nullptr;
    double sx = 0, sy = 0, sw = 0, sh = 0; // source area
    std::int32_t dx = 0, dy = 0, dw = 0, dh = 0; // its place on the screen
    std::int32_t failed = 0; // set to 1 when a step failed

    // Copies the part of the source that falls on the screen rectangle (x0, y0)
    // to (x1, y1), corners included; data is the cBlitPixelBlock. Returns the
    // source block's answer (non-zero on success).
    static int Blit(int x0, int y0, int x1, int y1, void* data);
};
