/*
 * Small steps shared by the mask brushes: limiting the radius, telling when the size, aspect or
 * angle has really changed, spacing the dabs, clipping to the stroke mask and showing the dab
 * under the pointer. Nothing is kept here; the last sample, the carry and the scratch block belong
 * to the caller and are updated by reference.
 */
#include "tools/brushes/maskbrush.h"

#include "blend/kernels_colour.h"
#include "raster/blockcopy.h"

double MaskClampRadius(double radius)
{
    return std::isfinite(radius) ? std::clamp(radius, 1.0, 1000.0) : 1.0;
}

bool MaskFactorsStep(int sizeSteps, double fromSize, double fromAspect, double fromAngle, double s, double a, double g)
{
    // Factors are compared in whole steps: an aspect going from 0.51 to 0.54 stays at step 10 and
    // does not count.
    return int(sizeSteps * fromSize) != int(sizeSteps * s) || int(20 * fromAspect) != int(20 * a) ||
           int(180 * fromAngle) != int(180 * g);
}

bool MaskDabDue(cPointDevice const& sample, int flags, int stepOn, double need, cPointDevice& last, double& carry)
{
    // When the distance is too short, last and carry stay as they are, so it goes on adding up.
    // Half the surplus is carried on: 14 travelled for a need of 10 leaves 2.
    if (!(flags & 1) && stepOn == 1) {
        const double d = std::hypot(sample.X - last.X, sample.Y - last.Y) + carry;
        if (need > d)
            return false;
        carry = (d - need) * 0.5;
    }
    last = sample;
    return true;
}

bool MaskStrokeClip(ToolContext const* ctx, int& x, int& y, int& w, int& h)
{
    // The mask is read at the image's coordinates; clip so that it stays inside.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->StrokeMask->width), y1 = std::min(y + h, ctx->StrokeMask->height);
    if (x1 <= x0 || y1 <= y0)
        return false;
    x = x0;
    y = y0;
    w = x1 - x0;
    h = y1 - y0;
    return true;
}

RGBABlock* MaskBlockOfSize(RGBABlock*& block, int w, int h)
{
    if (block && (block->width != w || block->height != h)) {
        rgbablock_free(block);
        block = nullptr;
    }
    if (!block)
        block = AllocBlock(w, h);
    return block;
}

void MaskGhost(ToolContext* ctx, MaskBlock const* dab, RGBABlock*& under, double x, double y, int ix, int iy,
               double strength)
{
    const int w = dab->width, h = dab->height;
    if (!MaskBlockOfSize(under, w, h))
        return;
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    // The pixels are saved first and put back after the callback, so the image itself stays
    // unchanged.
    HCopyClipBlock(ctx->Image, ix, iy, under, 0, 0, w, h);
    ClipBlendMaskPreview(dab, 0, 0, x, y, w, h, ctx, strength);
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, ix, iy, w, h);
    HCopyClipBlock(under, 0, 0, ctx->Image, ix, iy, w, h);
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}
