/*
 * Draws temporary marks over the displays and edits pixel blocks in memory. The marks go out as
 * preview lines in project coordinates, and a mode number tells drawing from removal, so each
 * drawing call has a counterpart that sends the same lines with another mode. The block routines
 * write straight into the pixel arrays, stepping by each block's own width. Smoothing is split by
 * columns over the processors, and clipped lines reach the blender through a callback.
 */
#include "display/screenmarks.h"

#include "display/displayhooks.h"

#include "blend/aerobrush.h"
#include "core/runmultiproc.h"
#include "platform/screen.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "raster/drawline.h"
#include "raster/lineclip.h"
#include "raster/rgbablock.h"
#include "requester/retrace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

void HXEorScreen(HScreen*, int x, int y, RGBABlock*)
{
    // The half puts the line through the pixel's middle: x = 10 gives 10.5.
    MultiProject_PreviewLine(x + 0.5, -100000, x + 0.5, 100000, 1);
    MultiProject_PreviewLine(-100000, y + 0.5, 100000, y + 0.5, 1);
}

void HXRefreshScreen(int x, int y)
{
    MultiProject_PreviewLine(x + 0.5, -100000, x + 0.5, 100000, 0);
    MultiProject_PreviewLine(-100000, y + 0.5, 100000, y + 0.5, 0);
}

namespace {

void Outline(int x0, int y0, int x1, int y1, unsigned long mode)
{
    // Corners may come in any order. The far edges stay just inside the last pixel: columns 3 and
    // 7 give 3 to 7.9999, which still falls in pixel 7.
    const double l = std::min(x0, x1), t = std::min(y0, y1);
    const double r = std::max(x0, x1) + 0.9999, b = std::max(y0, y1) + 0.9999;
    MultiProject_PreviewLine(l, t, r, t, mode);
    MultiProject_PreviewLine(r, t, r, b, mode);
    MultiProject_PreviewLine(r, b, l, b, mode);
    MultiProject_PreviewLine(l, b, l, t, mode);
}

// Columns don't depend on each other, so slices can run at once on the same block.
int SmoothColumns(void*, int first, int last, void* data)
{
    RGBABlock* b = static_cast<RGBABlock*>(data);
    first = std::max(first, 0);
    last = std::min(last, b->width - 1);
    const int H = b->height, W = b->width;
    if (H < 2)
        return 1;
    for (int c = first; c <= last; ++c) {
        // Holds the unsmoothed value of the row above, which has already been overwritten. The
        // first row stands in for its own missing neighbour.
        Pixel above = b->pixels[c];
        for (int y = 0; y < H; ++y) {
            Pixel* self = b->pixels + std::size_t(y) * W + c;
            const Pixel s = *self;
            Pixel r = 0;
            for (int k = 0; k < 32; k += 8) {
                const unsigned a = (above >> k) & 0xffu, m = (s >> k) & 0xffu;
                // The weights add up to 4, so a byte can't overflow into the next. A column 0,
                // 100, 0 becomes 25, 50, 25; the last row counts itself three times.
                const unsigned v = y < H - 1 ? (a + 2 * m + ((self[W] >> k) & 0xffu)) >> 2 : (a + 3 * m) >> 2;
                r |= Pixel(v) << k;
            }
            above = s;
            *self = r;
        }
    }
    return 1;
}

// Carries the target and colour through the line clipper's untyped pointer; it lives on
// ClipDrawBlockRect's stack, so it must not be kept after that call.
struct cBlendLine {
    RGBABlock* block;
    Pixel colour;
};

void DrawCDBBlend(int x0, int y0, int x1, int y1, void* data)
{
    cBlendLine* l = static_cast<cBlendLine*>(data);
    HDrawBlockBlend(l->block, x0, y0, x1, y1, l->colour);
}

} // namespace

void HREorScreen(HScreen*, int x0, int y0, int x1, int y1, RGBABlock*)
{
    Outline(x0, y0, x1, y1, 3);
}

void HRCopyScreen(HScreen*, int x0, int y0, int x1, int y1, RGBABlock*)
{
    Outline(x0, y0, x1, y1, 2);
}

void HNotRectWinScreen(int x, int y, int w, int h)
{
    if (HImage.screen && HImage.screen->rectPreview)
        HImage.screen->rectPreview(x, y, x + w - 1, y + h - 1);
}

void HRestoreNotRectScreen(int x, int y, int w, int h)
{
    // Only the four edges are retraced, as strips two pixels thick. With x = 10 and w = 5 the
    // right strip starts at 14, the last column outlined.
    RetraceSous(nullptr, x, y, w + 1, 2);
    RetraceSous(nullptr, x + w - 1, y, 2, h + 1);
    RetraceSous(nullptr, x, y + h - 1, w + 1, 2);
    RetraceSous(nullptr, x, y, 2, h + 1);
}

void FastFieldCopy(RGBABlock* b)
{
    if (!b || !b->pixels || b->width < 1 || b->height < 2)
        return;
    RunMultiProc(SmoothColumns, 0, b->width - 1, b);
}

void CopyTrame(RGBABlock* b, int field)
{
    if (!b || !b->pixels)
        return;
    const std::size_t row = sizeof(Pixel) * std::size_t(b->width);
    // Rows go in pairs, so the last row of an odd height stays as it is.
    for (int y = 0; y + 1 < b->height; y += 2) {
        Pixel* even = b->pixels + std::size_t(y) * b->width;
        Pixel* odd = even + b->width;
        if (field)
            std::memcpy(even, odd, row);
        else
            std::memcpy(odd, even, row);
    }
}

void FastEntrelace(RGBABlock const* even, RGBABlock const* odd, RGBABlock* out)
{
    if (!even || !odd || !out || !even->pixels || !odd->pixels || !out->pixels)
        return;
    const int w = std::min({even->width, odd->width, out->width});
    const int h = std::min({even->height, odd->height, out->height});
    for (int y = 0; y < h; ++y) {
        RGBABlock const* from = (y & 1) ? odd : even;
        Pixel const* src = from->pixels + std::size_t(y) * from->width;
        Pixel* dst = out->pixels + std::size_t(y) * out->width;
        // out may be one of the sources: its own rows are then already in place and are skipped.
        if (src != dst)
            std::memmove(dst, src, sizeof(Pixel) * std::size_t(w));
    }
}

void Entrelace(RGBABlock const* even, RGBABlock const* odd, RGBABlock* out)
{
    // The rows must be in place before the display is refreshed from them.
    FastEntrelace(even, odd, out);
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshDisplay();
    nDisplayHooks::FaitSizeUndo(0, 0, HImage.width, HImage.height);
}

void SetLigneAlpha(Pixel* p, int n)
{
    // Alpha is the low byte of a pixel.
    for (int i = 0; i < n; ++i)
        p[i] |= 0xffu;
}

void HBlendBlock(RGBABlock* src, int sx, int sy, RGBABlock* dst, int dx, int dy, int w, int h, int density)
{
    if (!src || !dst || w < 1 || h < 1)
        return;
    // The last two arguments are the pixels to skip from the end of one row to the start of the
    // next: width 100 and w = 30 give 70.
    AeroBrushRect(dst->pixels + std::size_t(dy) * dst->width + dx, src->pixels + std::size_t(sy) * src->width + sx,
                  w, h, density, dst->width - w, src->width - w);
}

void ClipDrawBlockRect(RGBABlock* b, int x0, int y0, int x1, int y1, Pixel colour, int cx0, int cy0, int cx1,
                       int cy1)
{
    if (!b || !b->pixels)
        return;
    cBlendLine line{b, colour};
    // The caller's rectangle is cut to the block, both corners inclusive: cx1 = 500 on a block 320
    // wide becomes 319.
    clipping_line(x0, y0, x1, y1, std::max(cx0, 0), std::max(cy0, 0), std::min(cx1, b->width - 1),
                  std::min(cy1, b->height - 1), DrawCDBBlend, nullptr, &line);
}
