/*
 * Blends 16-bit dab masks with pixels row by row, with integer weights from 0 to 255. The three
 * loops first cut their rectangle with Clip, so they index rows and columns without further bounds
 * tests. The two that paint take their target from PageOf, which also limits the area to the
 * stencil. SpecialDeposit returns the span that SpecialPickUp takes, and both centre it in the
 * block with the same arithmetic, so a pixel picked up lines up with the place it is laid from.
 * SMCouleur is the only state kept between calls.
 */
#include "tools/brushes/specialkernels.h"

#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdint>

Pixel SMCouleur = 0;

namespace {

// A rectangle at (x, y) cut to a W x H area, the source corner (mx, my)
// following a cut left or top edge, and cut again to a source of sw x sh.
struct Cut {
    int x, y, w, h, mx, my;
    bool Empty() const { return w < 1 || h < 1; }
};

// The right and bottom cuts only shorten the size, while the left and top cuts also move the
// source corner. With x = -3, w = 10, mx = 0 and a wide page and source, the result is x = 0, w =
// 7, mx = 3. A rectangle wholly off the page ends with a size below 1, so callers must test
// Empty() before they touch a row.
Cut Clip(int x, int y, int w, int h, int W, int H, int mx, int my, int sw, int sh)
{
    Cut c{x, y, w, h, mx, my};
    if (c.x + c.w > W)
        c.w = W - c.x;
    if (c.y + c.h > H)
        c.h = H - c.y;
    if (c.x < 0) {
        c.mx -= c.x;
        c.w += c.x;
        c.x = 0;
    }
    if (c.y < 0) {
        c.my -= c.y;
        c.h += c.y;
        c.y = 0;
    }
    // A source corner still negative here has no mask data under it, so the whole rectangle is
    // dropped rather than shifted.
    if (c.mx < 0 || c.my < 0) {
        c.w = c.h = 0;
        return c;
    }
    c.w = std::min(c.w, sw - c.mx);
    c.h = std::min(c.h, sh - c.my);
    return c;
}

// The page a context paints: the image, cut to the stencil when it is on.
struct Page {
    RGBABlock* image = nullptr;
    const ByteBlock* stencil = nullptr;
    int W = 0, H = 0;
};

// Without an image the page stays null with size 0, which callers test for. Taking the smallest of
// the context, image and stencil sizes keeps one pair of row and column indexes valid for both the
// image and the stencil.
Page PageOf(ToolContext* ctx)
{
    Page p;
    if (!ctx || !ctx->Image || !ctx->Image->pixels)
        return p;
    p.image = ctx->Image;
    p.W = std::min(ctx->Width, ctx->Image->width);
    p.H = std::min(ctx->Height, ctx->Image->height);
    if (ctx->Stencil && ctx->Stencil->samples) {
        p.stencil = ctx->Stencil;
        p.W = std::min(p.W, ctx->Stencil->width);
        p.H = std::min(p.H, ctx->Stencil->height);
    }
    return p;
}

} // namespace

nField::eFieldPosition SpecialField(const ToolContext* ctx)
{
    // A null context or any value other than 1 and 2 means whole frames.
    const int f = ctx ? ctx->LineProtectOther : 0;
    return f == 1 ? nField::kOddField : f == 2 ? nField::kEvenField : nField::kFrame;
}

Pixel FoundColorUnderMask(const MaskBlock* dab, const RGBABlock* image, int x, int y, int w, int h,
                          nField::eFieldPosition field)
{
    if (!dab || !dab->samples || !image || !image->pixels)
        return 0;
    const Cut c = Clip(x, y, w, h, image->width, image->height, 0, 0, dab->width, dab->height);
    if (c.Empty())
        return 0;
    // Sums of integers stay exact well below 2^53, so they add as integers.
    std::uint64_t sa = 0, sr = 0, sg = 0, sb = 0, sm = 0;
    for (int r = 0; r < c.h; ++r) {
        const int py = c.y + r;
        // Parity is taken from the image row, not from the loop counter, so the field stays fixed
        // to the image wherever the dab starts.
        if ((field == nField::kOddField && !(py & 1)) || (field == nField::kEvenField && (py & 1)))
            continue;
        const std::uint16_t* m = dab->rows[c.my + r] + c.mx;
        const Pixel* p = image->rows[py] + c.x;
        std::uint32_t ra = 0, rr = 0, rg = 0, rb = 0;
        std::uint64_t rm = 0;
        // Per row a byte times a 16-bit value summed over at most 65535 / 255
        // pixels fits 32 bits; longer rows go through the 64-bit sums in parts.
        int i = 0;
        while (i < c.w) {
            // 256 pixels is the longest run that fits: 256 * 65535 * 255 = 4278124800, just below
            // 2^32. A longer run could wrap the 32-bit sums.
            const int end = std::min(c.w, i + 256);
            for (; i < end; ++i) {
                const std::uint32_t v = m[i];
                const Pixel q = p[i];
                ra += v * (q & 0xffu);
                rr += v * ((q >> 8) & 0xffu);
                rg += v * ((q >> 16) & 0xffu);
                rb += v * (q >> 24);
                rm += v;
            }
            sa += ra;
            sr += rr;
            sg += rg;
            sb += rb;
            ra = rr = rg = rb = 0;
        }
        sm += rm;
    }
    // Covers a dab that is zero over the whole area and a field that leaves no row, and keeps the
    // division below from dividing by zero.
    if (!sm)
        return 0;
    const double k = 1.0 / double(sm);
    // The four bytes are averaged separately, so a transparent pixel's colour bytes count as much
    // as an opaque one's. Fractions are dropped: 127.9 becomes 127.
    return nPixel::Make(unsigned(double(sa) * k), unsigned(double(sr) * k), unsigned(double(sg) * k),
                        unsigned(double(sb) * k));
}

void Blend16Smear(const MaskBlock* dab, int mx, int my, int x, int y, int w, int h, ToolContext* ctx,
                  const unsigned char* lut, int power)
{
    const Page page = PageOf(ctx);
    if (!page.image || !dab || !dab->samples)
        return;
    const Cut c = Clip(x, y, w, h, page.W, page.H, mx, my, dab->width, dab->height);
    if (c.Empty())
        return;
    const Pixel colour = SMCouleur;
    power = std::clamp(power, 0, 256);
    for (int r = 0; r < c.h; ++r) {
        const std::uint16_t* m = dab->rows[c.my + r] + c.mx;
        Pixel* p = page.image->rows[c.y + r] + c.x;
        const std::uint8_t* s = page.stencil ? page.stencil->rows[c.y + r] + c.x : nullptr;
        for (int i = 0; i < c.w; ++i) {
            // The test is on the full 16-bit value: a value from 1 to 255 passes although its
            // coverage byte is 0, and lut[0] then decides its weight.
            if (!m[i])
                continue;
            unsigned t = m[i] >> 8;
            if (lut)
                t = lut[t];
            unsigned a;
            if (s) {
                a = SpecialProduct((t * unsigned(power)) >> 8, s[i]);
                if (!a)
                    continue;
            } else {
                // Power 256, not 255, is full strength: (256 * 255) >> 8 is 255, while 255 would
                // give 254. Power 128 with t = 200 gives 100.
                a = (unsigned(power) * t) >> 8;
            }
            // A full weight stores the colour itself, without going through the blend.
            p[i] = a == 255 ? colour : TowardPixel(p[i], colour, int(a));
        }
    }
}

SpecialSpan SpecialCommonSize(const MaskBlock* dab, const RGBABlock* block)
{
    if (!dab || !block)
        return {0, 0};
    return {std::min(block->width, dab->width), std::min(block->height, dab->height)};
}

SpecialSpan SpecialDeposit(const MaskBlock* dab, const RGBABlock* block, int x, int y, ToolContext* ctx, int power)
{
    const SpecialSpan span = SpecialCommonSize(dab, block);
    const Page page = PageOf(ctx);
    if (!page.image || !dab->samples || !block->pixels)
        return span;
    // The block is read from its middle but the dab from its corner. A block 40 wide with a dab 30
    // wide gives bx = 5; a block narrower than the dab gives bx = 0.
    const int bx = (block->width - span.w) / 2, by = (block->height - span.h) / 2;
    const Cut c = Clip(x, y, span.w, span.h, page.W, page.H, 0, 0, span.w, span.h);
    if (c.Empty())
        return span;
    power = std::clamp(power, 0, 256);
    for (int r = 0; r < c.h; ++r) {
        const std::uint16_t* m = dab->rows[c.my + r] + c.mx;
        const Pixel* b = block->rows[by + c.my + r] + bx + c.mx;
        Pixel* p = page.image->rows[c.y + r] + c.x;
        const std::uint8_t* s = page.stencil ? page.stencil->rows[c.y + r] + c.x : nullptr;
        for (int i = 0; i < c.w; ++i) {
            const Pixel q = b[i];
            if (!m[i] || !nPixel::Alpha(q))
                continue;
            // Here the stencil scales the coverage before the power does, the reverse of
            // Blend16Smear, so the rounding of the two can differ slightly.
            unsigned t = m[i] >> 8;
            if (s)
                t = SpecialProduct(t, s[i]);
            const unsigned a = (unsigned(power) * t) >> 8;
            p[i] = a == 255 && nPixel::Alpha(q) == 255 ? q : TowardPixel(p[i], q, int(a));
        }
    }
    return span;
}

void SpecialPickUp(RGBABlock* block, int x, int y, SpecialSpan span, ToolContext* ctx)
{
    if (!block || !block->pixels)
        return;
    // Cleared before the context is tested, so a missing image leaves an empty block rather than
    // the old colours.
    block->Clear();
    if (!ctx || !ctx->Image || !ctx->Image->pixels)
        return;
    // The corner moves out by half the spare size: x = 100, a block 40 wide and a span of 30 give
    // sx = 95.
    const int sx = x - (block->width - span.w) / 2, sy = y - (block->height - span.h) / 2;
    nField::Copy(ctx->Image, SpecialField(ctx), sx, sy, block, nField::kFrame, 0, 0, block->width, block->height);
}
