/*
 * Copies a clipped rectangle between blocks, skipping destination rows outside the chosen field.
 * Source rows of the wanted field are copied as they are; the others are averaged from the field
 * rows above and below.
 */
#include "raster/field.h"

#include <algorithm>
#include <cstring>

#include "raster/rgbablock.h"

namespace nField {

namespace {

// Whether row y belongs to the other field than pos (never for the whole frame).
inline bool OtherField(eFieldPosition pos, int y)
{
    if (pos == kOddField)
        return (y & 1) == 0;
    if (pos == kEvenField)
        return (y & 1) == 1;
    return false;
}

// out = (a + b) >> 1 per byte.
void MixHalf(const Pixel* a, const Pixel* b, Pixel* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const Pixel p = a[i], q = b[i];
        // The masks stop bits crossing between bytes, and the last term restores the carry of two
        // odd values: 5 and 7 give 2 + 3 + 1 = 6.
        out[i] = (((p >> 1) & 0x7f7f7f7fu) + ((q >> 1) & 0x7f7f7f7fu)) + (p & q & 0x01010101u);
    }
}

} // namespace

void Copy(const RGBABlock* src, eFieldPosition srcPos, int sx, int sy, RGBABlock* dst, eFieldPosition dstPos,
          int dx, int dy, int w, int h)
{
    const int sw = src->width, sh = src->height, dw = dst->width, dh = dst->height;
    // Each cut at one block moves the start in the other by the same distance, so the pixels stay
    // paired.
    if (sx < 0) {
        if (w <= -sx)
            return;
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        if (h <= -sy)
            return;
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (sx + w > sw) {
        if (sx >= sw)
            return;
        w = sw - sx;
    }
    if (sy + h > sh) {
        if (sy >= sh)
            return;
        h = sh - sy;
    }
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    if (dx + w > dw) {
        if (dx >= dw)
            return;
        w = dw - dx;
    }
    if (dy + h > dh) {
        if (dy >= dh)
            return;
        h = dh - dy;
    }
    // The cuts for negative dx and dy can leave w or h at 0 or below.
    if (w < 1 || h < 1)
        return;

    // Last row of each field: 3 and 4 for a height of 5. At a border both neighbours become the
    // same row, so row 0 read from the odd field is a copy of row 1.
    const int lastOdd = (sh & 1) ? sh - 2 : sh - 1;
    const int lastEven = (sh & 1) ? sh - 1 : sh - 2;
    auto row = [&](int y) { return src->pixels + std::size_t(std::clamp(y, 0, sh - 1)) * sw + sx; };
    for (int k = 0; k < h; ++k) {
        const int y = sy + k, d = dy + k;
        if (OtherField(dstPos, d))
            continue;
        Pixel* out = dst->pixels + std::size_t(d) * dw + dx;
        if (srcPos == kFrame || (srcPos == kOddField && (y & 1)) || (srcPos == kEvenField && !(y & 1))) {
            std::memmove(out, row(y), sizeof(Pixel) * std::size_t(w));
        } else if (srcPos == kOddField) {
            // A source one row high has no odd row to rebuild from, so the destination stays as it
            // was.
            if (sh >= 2)
                MixHalf(row(std::max(y - 1, 1)), row(std::min(y + 1, lastOdd)), out, w);
        } else if (srcPos == kEvenField) {
            MixHalf(row(y - 1), row(std::min(y + 1, lastEven)), out, w);
        }
    }
}

} // namespace nField
