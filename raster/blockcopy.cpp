/*
 * Copies or blends a w x h rectangle between two RGBA blocks, in most forms after cutting it to
 * their bounds. A cut at the left or top moves the source and destination corners together, so the
 * pixels left keep their partners. The copying functions end in CopyRows, which checks no bounds,
 * while HClipBlendBlock ends in AeroBrushRect. HClipRectBlock cuts to its area only and leaves the
 * null checks and other cuts to HCopyClipBlock.
 */
#include "raster/blockcopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "blend/aerobrush.h"
#include "raster/rgbablock.h"

namespace {

// Rows lie width pixels apart with no padding. The product is taken in ptrdiff_t: at width 50000,
// row 50000 starts at pixel 2500000000, past a 32-bit int.
inline Pixel* At(const RGBABlock* b, int x, int y)
{
    return b->pixels + std::ptrdiff_t(y) * b->width + x;
}

void CopyRows(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h)
{
    // A negative w would become a huge size_t below; a negative h merely runs no rows.
    if (w < 1)
        return;
    const std::size_t bytes = std::size_t(w) * sizeof(Pixel);
    for (int j = 0; j < h; ++j)
        std::memmove(At(destination, dx, dy + j), At(source, sx, sy + j), bytes);
}

// Cuts the rectangle to a source of sw x sh pixels; false when nothing is left.
bool ClipSource(int sw, int sh, int& sx, int& sy, int& dx, int& dy, int& w, int& h)
{
    // With sx = -3, dx = 5 and w = 10, three columns go: w = 7, dx = 8, sx = 0.
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    w = std::min(w, sw - sx);
    h = std::min(h, sh - sy);
    return w >= 1 && h >= 1;
}

// The destination cut of HClipBlockBlock; false when nothing is left.
bool ClipDestination(int dw, int dh, int& sx, int& sy, int& dx, int& dy, int& w, int& h)
{
    if (dx >= dw || dy >= dh)
        return false;
    // dx may still be negative here: with dw = 100, dx = -10 and w = 200, w becomes 110, then 100
    // once the left cut takes its 10 columns.
    if (dx + w >= dw)
        w = dw - dx;
    if (dy + h >= dh)
        h = dh - dy;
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
    return w >= 1 && h >= 1;
}

bool Usable(const RGBABlock* b) { return b && b->pixels; }

} // namespace

void HCopyBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h)
{
    CopyRows(source, sx, sy, destination, dx, dy, w, h);
}

int HClipBlockBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h)
{
    if (!Usable(source) || !Usable(destination))
        return -1;
    if (!ClipDestination(destination->width, destination->height, sx, sy, dx, dy, w, h))
        return -1;
    // The source is read only inside its own bounds.
    if (!ClipSource(source->width, source->height, sx, sy, dx, dy, w, h))
        return -1;
    // Still inside the destination: the source cut moves dx right only by as much as it takes off
    // w.
    CopyRows(source, sx, sy, destination, dx, dy, w, h);
    return 0;
}

void HCopyClipBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h)
{
    if (!Usable(source) || !Usable(destination))
        return;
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
    if (sx > source->width || sy > source->height)
        return;
    if (sx + w > source->width) {
        if (sx >= source->width)
            return;
        w = source->width - sx;
    }
    if (sy + h > source->height) {
        if (sy >= source->height)
            return;
        h = source->height - sy;
    }
    if (w < 1 || h < 1)
        return;
    if (!ClipDestination(destination->width, destination->height, sx, sy, dx, dy, w, h))
        return;
    CopyRows(source, sx, sy, destination, dx, dy, w, h);
}

void HClipRectBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h,
                    int cx1, int cy1, int cx2, int cy2)
{
    // A rectangle that only touches the area, such as dx == cx2, passes here; its w is then cut to
    // 0 and HCopyClipBlock drops it.
    if (dx > cx2 || dy > cy2 || dx + w < cx1 || dy + h < cy1)
        return;
    if (dx < cx1) {
        w -= cx1 - dx;
        sx += cx1 - dx;
        dx = cx1;
    }
    if (dx + w > cx2)
        w = cx2 - dx;
    if (dy < cy1) {
        h -= cy1 - dy;
        sy += cy1 - dy;
        dy = cy1;
    }
    if (dy + h > cy2)
        h = cy2 - dy;
    HCopyClipBlock(source, sx, sy, destination, dx, dy, w, h);
}

void HClipBlendBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h)
{
    if (!Usable(source) || !Usable(destination))
        return;
    const int dw = destination->width, dh = destination->height;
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
    if (w < 1 || h < 1)
        return;
    // The source is read only inside its own bounds.
    if (!ClipSource(source->width, source->height, sx, sy, dx, dy, w, h))
        return;
    // The last two arguments are the pixels from the end of one cut row to the start of the next,
    // in the destination and in the source.
    AeroBrushRect(At(destination, dx, dy), At(source, sx, sy), w, h, 255, dw - w, source->width - w);
}
