/*
 * Rolls, averages or scatters pixels in blocks that the caller owns. The strip roller works in
 * place: its constructor allocates two scratch blocks, then DepVerti and DepHori draw one shift
 * per strip and hand slices to ShiftVert and ShiftHori, which roll them through the scratch. The
 * mosaic either paints averaged source cells through PaintCell or resamples the destination
 * through a small copy. The roller and the noise share the state of std::rand, so for a given seed
 * the order of the draws decides the result.
 */
#include "raster/displacementengines.h"

#include "raster/blockcopy.h"
#include "raster/blocklimits.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"
#include "raster/zoombrush.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Thickness of a scratch block and so of the largest slice rolled at once; it keeps the memory
// proportional to one side of the image.
constexpr int kScratch = 64;

struct cBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using tBlockPtr = std::unique_ptr<RGBABlock, cBlockFree>;

// 1 .. amount, negative when the second draw is odd.
int DrawShift(int amount)
{
    int s = std::rand() % amount + 1;
    if (std::rand() & 1)
        s = -s;
    return s;
}

// The shift brought into 0 .. n - 1.
int Wrap(int shift, int n)
{
    // The remainder keeps the sign of shift, so -3 with n = 10 stays -3 here and becomes 7 below.
    shift %= n;
    return shift < 0 ? shift + n : shift;
}

// A painted edge: truncated toward zero, far values held inside int.
int Edge(double v)
{
    // Converting a double outside the range of int is undefined; 2e9 still fits.
    constexpr double kFar = 2e9;
    return v >= kFar ? int(kFar) : v <= -kFar ? -int(kFar) : int(v);
}

// Cell sizes beyond any image read as this (keeps the sums finite).
constexpr double kLargestCell = 1e9;

double CellSize(double size)
{
    return std::min(std::max(size, 1.0), kLargestCell);
}

// A cell between its edges (both included, the later cell winning the shared
// edge); a cell whose right or bottom edge lies before its left or top paints
// nothing.
void PaintCell(RGBABlock const* src, RGBABlock* dst, double left, double top, double right, double bottom,
               double cx, double cy, double cw, double ch)
{
    int const x1 = Edge(left), y1 = Edge(top), x2 = Edge(right), y2 = Edge(bottom);
    if (x2 < x1 || y2 < y1)
        return;
    HRectBlock(dst, x1, y1, x2, y2, ReadPixels(src, cx, cy, cw, ch));
}

} // namespace

cRenderBlend::cRenderBlend(RGBABlock* image)
{
    if (!image || image->width <= 1 || image->height <= 1)
        return;
    int const w = image->width, h = image->height;
    // Both blocks are obtained before the first roll, so a refusal leaves the image untouched. The
    // figure recorded is the sum of both, even when just one failed.
    tBlockPtr const columns(AllocBlock(kScratch, h));
    tBlockPtr const rows(AllocBlock(w, kScratch));
    if (!columns || !columns->pixels || !rows || !rows->pixels) {
        mRefused = BlockBytes(kScratch, h) + BlockBytes(w, kScratch);
        return;
    }
    // Counts halvings until both sides reach 0: 640 x 480 starts from 639 and 479 and gives 10
    // levels. The shorter side reaches amount 0 first, and its pass then returns at once.
    int levels = 0;
    for (int a = w - 1, b = h - 1; a != 0 || b != 0; a /= 2, b /= 2)
        ++levels;
    for (int k = 0; k < levels; ++k) {
        DepVerti(image, columns.get(), (w - 1) >> k);
        DepHori(image, rows.get(), (h - 1) >> k);
    }
}

void cRenderBlend::DepVerti(RGBABlock* image, RGBABlock* scratch, int amount)
{
    int const w = image->width;
    if (amount < 1 || w < 1)
        return;
    for (int x = 0;; x += amount) {
        int const s = DrawShift(amount);
        int const end = int(std::min<long>(long(x) + amount, w));
        // The slices of a strip share its shift, so 150 columns move as one in slices of 64, 64
        // and 22. A scratch narrower than 64 would leave columns of each full slice unrolled, as
        // ShiftVert limits count to its width.
        for (int c = x; c < end; c += kScratch)
            ShiftVert(c, s, image, scratch, std::min(kScratch, end - c));
        if (long(x) + amount >= w)
            return;
    }
}

void cRenderBlend::DepHori(RGBABlock* image, RGBABlock* scratch, int amount)
{
    int const h = image->height;
    if (amount < 1 || h < 1)
        return;
    for (int y = 0;; y += amount) {
        int const s = DrawShift(amount);
        int const end = int(std::min<long>(long(y) + amount, h));
        for (int r = y; r < end; r += kScratch)
            ShiftHori(r, s, image, scratch, std::min(kScratch, end - r));
        if (long(y) + amount >= h)
            return;
    }
}

void cRenderBlend::ShiftVert(int column, int shift, RGBABlock* image, RGBABlock* scratch, int count)
{
    int const w = image->width, h = image->height;
    if (shift == 0 || column < 0 || column >= w)
        return;
    count = std::min({count, w - column, scratch->width});
    if (count < 1 || scratch->height < h)
        return;
    // The slice is saved whole because the copies back overwrite rows still to be read. With h =
    // 10 and shift 3, old rows 3 to 9 land on 0 to 6, then old rows 0 to 2 on 7 to 9.
    HCopyBlock(image, column, 0, scratch, 0, 0, count, h);
    // DepVerti draws the shift from the strip width, which may exceed the height.
    shift = Wrap(shift, h);
    HCopyBlock(scratch, 0, shift, image, column, 0, count, h - shift);
    if (shift > 0)
        HCopyBlock(scratch, 0, 0, image, column, h - shift, count, shift);
}

void cRenderBlend::ShiftHori(int row, int shift, RGBABlock* image, RGBABlock* scratch, int count)
{
    int const w = image->width, h = image->height;
    if (shift == 0 || row < 0 || row >= h)
        return;
    count = std::min({count, h - row, scratch->height});
    if (count < 1 || scratch->width < w)
        return;
    HCopyBlock(image, 0, row, scratch, 0, 0, w, count);
    shift = Wrap(shift, w);
    // With w = 8 a shift of -2 wraps to 6: old columns 6 and 7 land on 0 and 1, then old columns 0
    // to 5 on 2 to 7.
    HCopyBlock(scratch, shift, 0, image, 0, row, w - shift, count);
    if (shift > 0)
        HCopyBlock(scratch, 0, 0, image, w - shift, row, shift, count);
}

cRenderMosaic::cRenderMosaic(RGBABlock const* src, RGBABlock* dst, double cellWidth, double cellHeight, bool smooth)
{
    if (!dst)
        return;
    // The smooth form never reads src, which may then be null.
    if (smooth)
        ComputeMosaicSmooth(dst, 0, 0, dst->width, dst->height, cellWidth, cellHeight);
    else if (src)
        ComputeMosaic(src, dst, 0, 0, src->width, src->height, cellWidth, cellHeight);
}

void cRenderMosaic::ComputeMosaic(RGBABlock const* src, RGBABlock* dst, int x0, int y0, int w, int h,
                                  double cellWidth, double cellHeight)
{
    // Written as negated comparisons so that a NaN size is turned away too.
    if (!(cellWidth > 0) || !(cellHeight > 0) || !src || !dst || w < 1 || h < 1)
        return;
    double const cw = CellSize(cellWidth), ch = CellSize(cellHeight);
    auto oddCount = [](double n) {
        int const c = int(n);
        return c % 2 == 0 ? c - 1 : c;
    };
    // An even count drops by one, so that one cell sits in the middle; a count of 0 becomes -1.
    int const nx = oddCount(w / cw), ny = oddCount(h / ch);
    // Half of what the cells leave over: w = 100 and cw = 24 give 4 cells, cut to 3, and borders
    // of 14 (14 + 72 + 14).
    double const bx = cw * (w / cw - nx) * 0.5;
    double const by = ch * (h / ch - ny) * 0.5;
    // For a cell wider than the area, such as w = 10 and cw = 40, nx is -1 and bx is 25. The first
    // border then covers the whole width, and the last one, from 25 back to 10, is dropped by
    // PaintCell.
    int const mx = std::max(nx, 0), my = std::max(ny, 0);

    // Row j of -1 .. my (the borders at both ends): top, bottom, centre, height.
    struct cSpan {
        double first, last, centre, size;
    };
    auto span = [](int i, int n, double origin, double border, double cell, int extent) {
        double const end = origin + extent;
        if (i < 0)
            return cSpan{origin, origin + border, origin + border / 2, border};
        if (i == n)
            return cSpan{origin + border + n * cell, end, end - border / 2, border};
        double const a = origin + border + i * cell;
        return cSpan{a, a + cell, a + cell / 2, cell};
    };
    for (int j = -1; j <= my; ++j) {
        cSpan const r = span(j, my, y0, by, ch, h);
        for (int i = -1; i <= mx; ++i) {
            cSpan const c = span(i, mx, x0, bx, cw, w);
            PaintCell(src, dst, c.first, r.first, c.last, r.last, c.centre, r.centre, c.size, r.size);
        }
    }
}

void cRenderMosaic::ComputeMosaicSmooth(RGBABlock* image, int, int, int, int, double cellWidth, double cellHeight)
{
    if (!image || !(cellWidth > 0) || !(cellHeight > 0))
        return;
    double const cw = CellSize(cellWidth), ch = CellSize(cellHeight);
    if (cw <= 1 && ch <= 1)
        return;
    // The extra cell keeps each side at 1 or more when the cell is larger than the image.
    tBlockPtr const small(AllocBlock(int(image->width / cw) + 1, int(image->height / ch) + 1));
    if (!small || !small->pixels)
        return;
    Zoombrush(image, small.get());
    Zoombrush(small.get(), image);
}

cRenderNoise::cRenderNoise(RGBABlock const* src, RGBABlock* dst, int amount, int percent)
{
    ComputeNoise(src, dst, amount, percent);
}

void cRenderNoise::ComputeNoise(RGBABlock const* src, RGBABlock* dst, int amount, int percent)
{
    if (amount < 1 || !src || !dst || !src->pixels || !dst->pixels)
        return;
    int const w = dst->width, h = dst->height;
    if (w < 1 || h < 1 || src->width != w || src->height != h)
        return;
    // Limiting r to the smaller side also keeps 2 * r small when amount is huge.
    int const r = std::min({amount, w, h});
    auto offset = [r] { return std::rand() % (2 * r) - r; };
    for (int y = 0; y < h; ++y) {
        Pixel* out = dst->pixels + long(y) * w;
        Pixel const* in = src->pixels + long(y) * w;
        for (int x = 0; x < w; ++x) {
            // At 0 percent a draw of 0 still passes, hence 1 pixel in 100; above 99 no draw is
            // made for the choice.
            if (percent > 99 || std::rand() % 100 <= percent) {
                int const dx = offset();
                int const dy = offset();
                // Positions beyond the border read the nearest edge pixel. The source must be a
                // different block, or pixels already replaced would be read again.
                int const sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                out[x] = src->pixels[long(sy) * w + sx];
            } else {
                out[x] = in[x];
            }
        }
    }
}
