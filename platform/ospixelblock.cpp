/*
 * Implements the pixel blocks over one owned RGBABlock: New picks a block that really holds
 * pixels, and the copying, blending and stretching methods check their pointers and then hand the
 * work to the raster and blend routines. The methods that draw into the block do nothing when it
 * or a needed source is missing, so callers get no error from them. Two blits do their own
 * clipping before the call, because their two or three rectangles must be cut together to stay
 * aligned.
 */
#include "platform/ospixelblock.h"

#include "blend/blendpixels.h"
#include "blend/perspectivewarp.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "raster/blockcopy.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"
#include "raster/videocopy.h"

#include <algorithm>

cOSPixelBlock* cOSPixelBlock::New(int w, int h, ePixelType type)
{
    // A kScreenBuffer request always fails the first test, since the constructor allocates pixels
    // for kRGBA alone; the second attempt then returns a block whose type reads kRGBA, not the
    // type asked for.
    cMacOSXPixelBlock* block = new cMacOSXPixelBlock(w, h, type);
    if (block->Block())
        return block;
    delete block;
    block = new cMacOSXPixelBlock(w, h, kRGBA);
    if (block->Block())
        return block;
    delete block;
    return nullptr;
}

cMacOSXPixelBlock::cMacOSXPixelBlock(int w, int h, ePixelType pixelType)
{
    width = w;
    height = h;
    type = pixelType;
    if (pixelType == kRGBA)
        mBlock = AllocBlock(w, h);
}

// Takes ownership of the record, so the caller must not free it. A null record gives a 0 x 0 block
// on which drawing has no effect.
cMacOSXPixelBlock::cMacOSXPixelBlock(RGBABlock* block) : mBlock(block)
{
    width = block ? block->width : 0;
    height = block ? block->height : 0;
    type = kRGBA;
}

cMacOSXPixelBlock::~cMacOSXPixelBlock()
{
    rgbablock_free(mBlock);
}

void cMacOSXPixelBlock::Copy(RGBABlock const* src)
{
    if (!src || !mBlock)
        return;
    if (src->width == mBlock->width && src->height == mBlock->height)
        HClipBlockBlock(src, 0, 0, mBlock, 0, 0, src->width, src->height);
    else
        nField::Blit(src, 0.0f, 0.0f, float(src->width), float(src->height), nField::kFrame, mBlock, nField::kFrame,
                     0, 0, mBlock->width, mBlock->height);
}

void cMacOSXPixelBlock::Copy(VideoBlock const* src)
{
    if (src && mBlock)
        CopyVideoBlock(mBlock, src);
}

void cMacOSXPixelBlock::Blit(cOSPixelBlock const* source, double sx, double sy, double sw, double sh, int dx, int dy,
                             int dw, int dh)
{
    // The cast yields null for a null source as well as for another subclass, so one test covers
    // both. Zero dw or dh must leave here because both are divisors below.
    auto const* src = dynamic_cast<cMacOSXPixelBlock const*>(source);
    if (!src || !src->mBlock || !mBlock || dw == 0 || dh == 0)
        return;
    // Source pixels per destination pixel, fixed before clipping so that the scale survives it.
    // With sw 200, dw 100 and dx -10, fx is 2: sx moves on by 20, sw drops to 180, dw to 90 and dx
    // to 0.
    double const fx = sw / dw, fy = sh / dh;
    if (dx < 0) {
        if (dw + dx < 0)
            return;
        sx += -dx * fx;
        sw -= -dx * fx;
        dw += dx;
        dx = 0;
    }
    if (dy < 0) {
        if (dh + dy < 0)
            return;
        sy += -dy * fy;
        sh -= -dy * fy;
        dh += dy;
        dy = 0;
    }
    if (dx + dw > mBlock->width) {
        if (dx >= mBlock->width)
            return;
        // The source width shrinks first, as it needs the unclipped dw. In a block 100 wide with
        // dx 80, dw 40 and fx 2, sw loses 40 and dw becomes 20.
        sw -= fx * (dx + dw - mBlock->width);
        dw = mBlock->width - dx;
    }
    if (dy + dh > mBlock->height) {
        if (dy >= mBlock->height)
            return;
        sh -= fy * (dy + dh - mBlock->height);
        dh = mBlock->height - dy;
    }
    StretchBlock(src->mBlock, int(sx), int(sy), int(sw), int(sh), mBlock, dx, dy, dw, dh);
}

void cMacOSXPixelBlock::Blit(RGBABlock const* src, int sx, int sy, int dx, int dy, int w, int h)
{
    if (src && mBlock)
        HClipBlockBlock(src, sx, sy, mBlock, dx, dy, w, h);
}

void cMacOSXPixelBlock::Blit(RGBABlock const* a, int ax, int ay, RGBABlock const* b, int bx, int by, int dx, int dy,
                             int w, int h)
{
    if (!a || !b || !mBlock)
        return;
    // A negative left or top of any of the three rectangles moves all three.
    for (int* x : {&ax, &bx, &dx}) {
        // Later passes see the values already shifted. With ax -3, bx 0, dx 5 and w 20, the result
        // is ax 0, bx 3, dx 8 and w 17, so the same pixels still meet.
        if (*x < 0) {
            int const cut = -*x;
            w -= cut;
            ax += cut;
            bx += cut;
            dx += cut;
        }
    }
    for (int* y : {&ay, &by, &dy}) {
        if (*y < 0) {
            int const cut = -*y;
            h -= cut;
            ay += cut;
            by += cut;
            dy += cut;
        }
    }
    // Nothing is read or written outside the three blocks.
    w = std::min({w, a->width - ax, b->width - bx, mBlock->width - dx});
    h = std::min({h, a->height - ay, b->height - by, mBlock->height - dy});
    // Also catches sizes driven negative by the cuts above.
    if (w < 1 || h < 1)
        return;
    for (int j = 0; j < h; ++j)
        BlendPixels_FastBlend(a->pixels + std::size_t(ay + j) * a->width + ax,
                              b->pixels + std::size_t(by + j) * b->width + bx,
                              mBlock->pixels + std::size_t(dy + j) * mBlock->width + dx, w);
}

void cMacOSXPixelBlock::Blit(cOSPixelBlock const* source, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
                             cPoint2D const& p3)
{
    auto const* src = dynamic_cast<cMacOSXPixelBlock const*>(source);
    if (!src || !src->mBlock || !mBlock)
        return;
    // Constructing the object is the whole operation; nothing is called on it afterwards, so it
    // must not be removed as an unused variable.
    cPerspectiveWrappingPixel warp(src->mBlock, mBlock, p0, p1, p2, p3, false, nField::kFrame, kBlendingBlend, 256,
                                   false);
}

void cMacOSXPixelBlock::Blend(RGBABlock const* src, int sx, int sy, int dx, int dy, int w, int h)
{
    if (src && mBlock)
        HClipBlendBlock(src, sx, sy, mBlock, dx, dy, w, h);
}

void cMacOSXPixelBlock::Blend(RGBABlock const* a, int ax, int ay, RGBABlock const* b, int bx, int by, int dx, int dy,
                              int w, int h)
{
    // Two separate passes, each clipped on its own; b must come second to end up on top. A null a
    // or b skips just its own pass.
    Blend(a, ax, ay, dx, dy, w, h);
    Blend(b, bx, by, dx, dy, w, h);
}

int cMacOSXPixelBlock::BlitToBlock(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh,
                                   RGBABlock* dst) const
{
    if (mBlock && dst)
        nField::Blit(mBlock, float(sx), float(sy), float(sw), float(sh), nField::kFrame, dst, nField::kFrame, dx, dy,
                     dw, dh);
    return 1;
}

int cMacOSXPixelBlock::BlitToScreen(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh) const
{
    if (!mBlock)
        return 1;
    // The 0.01 absorbs rounding in computed sizes: 99.995 counts as 100 and takes the unscaled
    // path, where plain truncation would give 99 and a needless stretch.
    if (int(sw + 0.01) == dw && int(sh + 0.01) == dh)
        HClipBlockScreen(mBlock, int(sx), int(sy), HMainScreen(), dx, dy, dw, dh);
    else
        HStretchBlockScreen(mBlock, int(sx), int(sy), int(sw), int(sh), HMainScreen(), dx, dy, dw, dh);
    return 1;
}
