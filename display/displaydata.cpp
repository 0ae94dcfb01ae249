/*
 * Composes the page as it is shown: its image at the current density, between the back and front
 * buffers, over the project's background. HGetDisplayData checks the rectangle, cuts a large one
 * into bands and has DisplayRows write the finished rows; HGetPixelDisplay layers a single pixel
 * by itself. Both read HImage and the current project as they run, so these must hold still until
 * the call is done. The BlockBackground functions stand apart and lay a background in place into a
 * given block.
 */
#include "display/displaydata.h"

#include "display/chunkruns.h"
#include "display/generatedisplay.h"
#include "display/rowbands.h"

#include "blend/pixelmix.h"
#include "core/zeropages.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Composites this large ask which of the page's pages were never written.
constexpr std::size_t kLookForUnwritten = 65536;

// Clips the rectangle to the block; false when nothing is left.
bool ClipTo(RGBABlock const* b, int& x, int& y, int& w, int& h)
{
    if (!b || !b->pixels)
        return false;
    // A start left of the block moves to 0 and the width loses as much: x = -3, w = 10 becomes x =
    // 0, w = 7. The right edge is cut afterwards because it is measured from the new x.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    w = std::min(w, b->width - x);
    h = std::min(h, b->height - y);
    return w >= 1 && h >= 1;
}

// Equal size is what lets one offset, y * width + x, address the page and both buffers alike.
// HImage.page is read without a test, so callers check it first.
bool PageSized(RGBABlock const* b)
{
    return b && b->pixels && b->width == HImage.page->width && b->height == HImage.page->height;
}

// Premultiplied a over b, alpha in the low byte. Each byte of b is scaled by what a lets through:
// with a's alpha at 204, a channel of 100 over one of 200 gives 100 + 200 * 51 / 255 = 140. No
// premultiplied byte exceeds its alpha, so the sum stays within 255.
Pixel Over(Pixel a, Pixel b)
{
    const unsigned alpha = a & 0xffu;
    if (b == 0 || alpha == 255)
        return a;
    Pixel r = 0;
    for (int s = 0; s < 32; s += 8)
        r |= Pixel((((a >> s) & 0xffu) + div255(((b >> s) & 0xffu) * (255 - alpha))) & 0xffu) << s;
    return r;
}

// The composite of rows y..y + h - 1 (inside the page); with pageRow, of the one row y
// with the page's pixels read from there.
void DisplayRows(int x, int y, Pixel* out, int w, int h, int outPad, Pixel const* pageRow = nullptr)
{
    RGBABlock const* page = HImage.page;
    const unsigned F = HImage.displayFlags;
    const int d = std::clamp(int(HImage.density), 0, 255);
    const int pw = page->width, gap = pw - w;
    const std::size_t at = std::size_t(y) * pw + x;
    Pixel const* pg = pageRow ? pageRow : page->pixels + at;
    RGBABlock const* front = HImage.frontBuffer;
    RGBABlock const* back = HImage.backBuffer;
    // Buffers that are not of the page's size (a page resize not yet followed) are left out.
    const bool haveFront = PageSized(front), haveBack = PageSized(back);
    // Set when neither a buffer nor the density alters the page, so out is still unwritten. The
    // background pass then reads the page directly, and the ways out without a background must
    // copy it.
    bool copied = false;
    if ((F & kDisplayBoth) && haveFront && haveBack) {
        // Where the page and the front are transparent the back shows as it is; where the
        // front is opaque, the front: the mix passes over such stretches. A solid background
        // is laid run by run as the run is made (opaque runs have nothing behind them), so
        // each row is written once.
        cMultiProject* p = cMultiProject::Current();
        // Paper wins over the background colour. The checkerboard is not handled here but by the
        // second pass at the end.
        const bool behind = !(F & kDisplayPaper) && (F & kDisplayBackground) && p;
        if (!behind) {
            MixTripleDensity(back->pixels + at, pg, front->pixels + at, out, w, h, gap, gap, gap, outPad, d);
        } else {
            const Pixel colour = p->mBackground1;
            for (int j = 0; j < h; ++j) {
                const std::size_t s = std::size_t(j) * std::size_t(pw);
                Pixel const* b = back->pixels + at + s;
                Pixel const* m = pg + s;
                Pixel const* t = front->pixels + at + s;
                Pixel* o = out + std::size_t(j) * std::size_t(w + outPad);
                // Kinds: 1 the back, 2 the opaque front, 3 the opaque back.
                ChunkRuns(
                    w,
                    [&](int i) {
                        if (ChunkZero2(m + i, t + i))
                            return ChunkOpaque(b + i) ? 3 : 1;
                        return ChunkOpaque(t + i) ? 2 : 0;
                    },
                    [&](int i0, int i1) {
                        MixTripleDensity(b + i0, m + i0, t + i0, o + i0, i1 - i0, 1, 0, 0, 0, 0, d);
                        AeroAlphaMixColor(colour, o + i0, o + i0, i1 - i0, 1, 0, 0);
                    },
                    [&](int k, int i0, int i1) {
                        if (k == 1)
                            AeroAlphaMixColor(colour, b + i0, o + i0, i1 - i0, 1, 0, 0);
                        else
                            std::memcpy(o + i0, (k == 2 ? t : b) + i0, sizeof(Pixel) * std::size_t(i1 - i0));
                    });
            }
            return;
        }
    } else if ((F & (kDisplayFrontOnly | kDisplayBoth)) && haveFront) {
        // The first layer lies beneath the second, and the densities stand in the same order: d
        // goes with the page here, and again below, where the page comes second, over the back.
        AeroAlphaMixDoubleDensity(pg, front->pixels + at, out, w, h, gap, gap, outPad, d, 256);
    } else if ((F & (kDisplayBackOnly | kDisplayBoth)) && haveBack) {
        AeroAlphaMixDoubleDensity(back->pixels + at, pg, out, w, h, gap, gap, outPad, 256, d);
    } else if (d < 255) {
        ChangeDensitePixel(pg, out, w, h, gap, outPad, d);
    } else {
        copied = true;
    }
    if (F & kDisplayPaper) {
        if (copied)
            for (int j = 0; j < h; ++j)
                std::memcpy(out + std::size_t(j) * (w + outPad), pg + std::size_t(j) * pw, sizeof(Pixel) * w);
        return;
    }
    cMultiProject* p = cMultiProject::Current();
    Pixel const* src = copied ? pg : out;
    const int srcGap = copied ? gap : outPad;
    if ((F & kDisplayBackground) && p) {
        AeroAlphaMixColor(p->mBackground1, src, out, w, h, srcGap, outPad);
    } else if ((F & kDisplayChecker) && p) {
        // x and y are page coordinates, so the squares line up between bands composed separately.
        Alpha2DamierColor(src, out, w, h, srcGap, outPad, x, y, p->mBackground1, p->mBackground2);
    } else if (copied) {
        for (int j = 0; j < h; ++j)
            std::memcpy(out + std::size_t(j) * (w + outPad), pg + std::size_t(j) * pw, sizeof(Pixel) * w);
    }
}

} // namespace

void HGetDisplayData(int x, int y, Pixel* out, int w, int h, int outPad)
{
    RGBABlock const* page = HImage.page;
    if (w < 1 || h < 1 || !out || !page || !page->pixels || x < 0 || y < 0 || x + w > page->width ||
        y + h > page->height)
        return;
    if (std::size_t(w) * std::size_t(h) < 16384) {
        DisplayRows(x, y, out, w, h, outPad);
        return;
    }
    // Pages of the page's own pixels never written hold zeros: their rows are composed
    // from a row of zeros instead, which leaves a fresh page without memory until drawn on.
    const std::size_t pw = std::size_t(page->width);
    Pixel const* first = page->pixels + std::size_t(y) * pw + std::size_t(x);
    // The span asked about ends at the last pixel of the last row: 10 by 3 pixels at x = 90 in a
    // page 100 wide take 2 * 100 + 10 = 210 pixels, where three full strides could run past the
    // page's end.
    std::optional<nOS::cUnwrittenPages> unwritten;
    if (page->owner && std::size_t(w) * std::size_t(h) >= kLookForUnwritten)
        unwritten.emplace(first, ((std::size_t(h) - 1) * pw + std::size_t(w)) * sizeof(Pixel));
    // Bands of about 16 K pixels: the mix and the background pass share the cache.
    const int band = std::max(1, 16384 / w);
    // j0 and j1 are both included. At a width of 1920 a band has 16384 / 1920 = 8 rows; above
    // 16384 the max keeps it at one row. Each band writes only its own rows of out.
    RowBands(0, h - 1, band, [&](int j0, int j1) {
        Pixel* o = out + std::size_t(j0) * std::size_t(w + outPad);
        const std::size_t span = (std::size_t(j1 - j0) * pw + std::size_t(w)) * sizeof(Pixel);
        if (!unwritten || !unwritten->Holds(first + std::size_t(j0) * pw, span)) {
            DisplayRows(x, y + j0, o, w, j1 - j0 + 1, outPad);
            return;
        }
        // Each thread keeps its own row, which grows to the widest request and is otherwise only
        // read, so it stays zero between calls.
        thread_local std::vector<Pixel> zeros;
        if (zeros.size() < std::size_t(w))
            zeros.assign(std::size_t(w), 0);
        // Rows go one at a time because zeros holds a single row; y + j still picks the matching
        // rows of the buffers and the checkerboard.
        for (int j = j0; j <= j1; ++j, o += w + outPad)
            DisplayRows(x, y + j, o, w, 1, outPad, zeros.data());
    });
}

Pixel HGetPixelDisplay(int x, int y)
{
    RGBABlock const* page = HImage.page;
    if (!page || !page->pixels || x < 0 || y < 0 || x >= page->width || y >= page->height)
        return 0;
    const std::size_t at = std::size_t(y) * page->width + x;
    Pixel p = page->pixels[at];
    const int d = std::clamp(int(HImage.density), 0, 255);
    if (d < 255) {
        // The density scales all four bytes, alpha included, which keeps the pixel premultiplied:
        // at d = 51 a byte of 200 becomes 40.
        Pixel r = 0;
        for (int s = 0; s < 32; s += 8)
            r |= Pixel(div255(((p >> s) & 0xffu) * unsigned(d))) << s;
        p = r;
    }
    const unsigned F = HImage.displayFlags;
    const bool haveFront = PageSized(HImage.frontBuffer), haveBack = PageSized(HImage.backBuffer);
    if ((F & kDisplayBoth) && haveFront && haveBack)
        p = Over(HImage.frontBuffer->pixels[at], Over(p, HImage.backBuffer->pixels[at]));
    else if ((F & kDisplayBackOnly) && haveBack)
        p = Over(p, HImage.backBuffer->pixels[at]);
    else if ((F & kDisplayFrontOnly) && haveFront)
        p = Over(HImage.frontBuffer->pixels[at], p);
    if (F & kDisplayPaper)
        return p;
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return p;
    Pixel out = p;
    // The row routines are used on a 1 by 1 area; the colour wins if both bits are set.
    if (F & kDisplayBackground)
        AeroAlphaMixColor(project->mBackground1, &p, &out, 1, 1, 0, 0);
    else if (F & kDisplayChecker)
        Alpha2DamierColor(&p, &out, 1, 1, 0, 0, x, y, project->mBackground1, project->mBackground2);
    return out;
}

namespace {

// ClipTo changes x, y, w and h here, so the gap and the checkerboard's origin come from the
// clipped values. With both mode bits set nothing is laid, even with fill. Fill sets the alpha
// byte alone: a pixel of 0 becomes 0xff, its colour bytes still 0.
void Background(RGBABlock* b, int x, int y, int w, int h, unsigned long mode, Pixel c1, Pixel c2, bool fill)
{
    if (w < 1 || h < 1 || !ClipTo(b, x, y, w, h))
        return;
    Pixel* first = b->pixels + std::size_t(y) * b->width + x;
    const int gap = b->width - w;
    const bool colour = mode & kModeBackground, checker = mode & kModeChecker;
    if (colour && !checker)
        AeroAlphaMixColor(c1, first, first, w, h, gap, gap);
    else if (checker && !colour)
        Alpha2DamierColor(first, first, w, h, gap, gap, x, y, c1, c2);
    else if (fill && !colour && !checker)
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                first[std::size_t(j) * b->width + i] |= 0xffu;
}

} // namespace

// Without a current project the default colours are used, so the mode still takes effect.
void BlockBackgroundMode(RGBABlock* b, int x, int y, int w, int h, unsigned long mode)
{
    cMultiProject* p = cMultiProject::Current();
    Background(b, x, y, w, h, mode, p ? p->mBackground1 : kDefaultBackground1,
               p ? p->mBackground2 : kDefaultBackground2, false);
}

// A null project leaves the block untouched; the default colours are not used here.
void BlockBackgroundProject(RGBABlock* b, int x, int y, int w, int h, cMultiProject* p)
{
    if (p)
        Background(b, x, y, w, h, unsigned(p->mBackgroundFlags), p->mBackground1, p->mBackground2, false);
}

void BlockBackgroundModeFill(RGBABlock* b, int x, int y, int w, int h, unsigned long mode)
{
    cMultiProject* p = cMultiProject::Current();
    Background(b, x, y, w, h, mode, p ? p->mBackground1 : kDefaultBackground1,
               p ? p->mBackground2 : kDefaultBackground2, true);
}
