/*
 * Draws a drop shadow by turning a picture's alpha into a mask, moving it by an offset and
 * painting a colour through it behind the pixels. ShadowOffsets serves both ways of drawing.
 * FaitShadowContext works in the stroke mask of a drawing context, which it overwrites, and puts
 * the context's pen fields back before it returns; FaitShadowEx and FaitShadowQuorvel lead to it
 * with the page's context. FaitShadowBlock needs no context and changes the block in place from
 * its own copy of the alpha.
 */
#include "filterstack/filters/classic/classicshadow.h"

#include "blend/drawmode.h"
#include "blend/pixelmix.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "display/displayhooks.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "platform/stopflags.h"
#include "project/himage.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/boxblur.h"
#include "raster/gaussblurmask.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

bool ShadowOffsets(double angle, double distance, int limitX, int limitY, int& dx, int& dy)
{
    const double x = std::cos(angle) * distance + 0.5;
    const double y = 0.5 - std::sin(angle) * distance;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // Limiting comes before the conversion because a double outside the range of int has no
    // defined int value. Angle 0 and distance 10 give x = 10.5 and y = 0.5, so dx is 10 and dy is
    // 0.
    dx = int(std::trunc(std::clamp(x, -double(limitX), double(limitX))));
    dy = int(std::trunc(std::clamp(y, -double(limitY), double(limitY))));
    return true;
}

void FaitShadowContext(ToolContext* ctx, RGBABlock const* image, double angle, int distance, int softness,
                       int power, Pixel colour, int clear)
{
    if (!ctx || !image || !image->pixels || !ctx->Image || !ctx->StrokeMask || !ctx->StrokeMask->samples)
        return;
    MaskBlock* mask = ctx->StrokeMask;
    // The area common to the four sizes, so that a row or column valid for one is valid for all.
    const int w = std::min({image->width, ctx->Width, mask->width, ctx->Image->width});
    const int h = std::min({image->height, ctx->Height, mask->height, ctx->Image->height});
    if (w <= 0 || h <= 0)
        return;
    int dx = 0, dy = 0;
    if (!ShadowOffsets(angle, distance, ctx->Width, ctx->Height, dx, dy))
        return;
    power = std::clamp(power, 0, 100);
    softness = std::max(softness, 0);

    nFilterStack::ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel const* src = image->rows[y];
            std::uint16_t* m = mask->rows[y];
            // Full alpha at power 100 gives 255 x 257 = 65535, the top of the 16-bit range; at
            // power 50 it gives 32767.
            for (int x = 0; x < w; ++x)
                m[x] = std::uint16_t(nPixel::Alpha(src[x]) * 257u * unsigned(power) / 100u);
        }
    });
    if (softness != 0)
        GaussianBlurMask(2.0 * softness, 2.0 * softness, mask);
    // Cleared only after the alpha has been read into the mask, so image may be the context's own
    // image.
    if (clear)
        for (int y = 0; y < h; ++y)
            std::fill_n(ctx->Image->rows[y], w, Pixel(0));

    // The behind kernel lays the colour under the context's untouched image into
    // its image; cleared, the image is its own untouched copy.
    Pixel* penA = ctx->ColorA;
    Pixel const* gradientColor = ctx->GradientColor;
    Pixel const* gradientFull = ctx->GradientFull;
    RGBABlock* undo = ctx->UndoImage;
    // colour is this call's own parameter, so its address must not stay in the context after the
    // return; the saved fields are put back below.
    ctx->ColorA = &colour;
    ctx->GradientColor = ctx->GradientFull = nullptr;
    if (clear || !undo || undo->width < w || undo->height < h)
        ctx->UndoImage = ctx->Image;
    ClipBlendMaskImage(mask, 0, 0, dx, dy, w, h, ctx, nullptr, GetFoncBlendMI(nDrawMode::kBehind));
    ctx->ColorA = penA;
    ctx->GradientColor = gradientColor;
    ctx->GradientFull = gradientFull;
    ctx->UndoImage = undo;
}

void FaitShadowEx(RGBABlock* image, double angle, int distance, int softness, int power, Pixel colour, int clear)
{
    FaitShadowContext(&HImage.ToolCtx, image, angle, distance, softness, power, colour, clear);
}

void FaitShadowQuorvel(RGBABlock* image, double angle, int distance, int softness, int power, Pixel colour,
                       int clear)
{
    ToolDry(0);
    FaitShadowEx(image, angle, distance, softness, power, colour, clear);
    if (MaskBlock* mask = HImage.ToolCtx.StrokeMask)
        maskblock_clear(mask, 0);
    if (HImage.page)
        nDisplayHooks::FaitSizeUndo(0, 0, HImage.page->width, HImage.page->height);
}

void FaitShadowBlock(RGBABlock* block, double angle, int distance, int softness, int power, Pixel colour)
{
    if (!block || !block->pixels || block->width <= 0 || block->height <= 0)
        return;
    const int w = block->width, h = block->height;
    int dx = 0, dy = 0;
    if (!ShadowOffsets(angle, distance, w, h, dx, dy))
        return;
    const int rows = h - std::abs(dy), columns = w - std::abs(dx);
    if (rows <= 0 || columns <= 0)
        return;
    std::size_t const n = std::size_t(w) * std::size_t(h);
    cBlockBuffer const plane(n);
    if (plane.Empty()) {
        WarnMemoryRefused(n, w, h);
        return;
    }
    // The alpha is copied before drawing starts, so shadow already laid in one row is not taken as
    // shape for another.
    unsigned char* const alpha = plane.Data();
    for (std::size_t i = 0; i < n; ++i)
        alpha[i] = static_cast<unsigned char>(nPixel::Alpha(block->pixels[i]));
    // A window wider than the block blurs as the block's own width does.
    if (softness > 0 && !MegaBlur(alpha, w, h, 2 * std::min(softness, std::max(w, h)) + 1)) {
        WarnMemoryRefused(n, w, h);
        return;
    }
    const int level = std::clamp(power, 0, 100) * 255 / 100;
    // A shift right by 5 reads from column 0 and writes from column 5; a shift left by 5 reads
    // from column 5 and writes from column 0. Both cover w - 5 columns.
    const int srcX = std::max(-dx, 0), srcY = std::max(-dy, 0);
    const int dstX = std::max(dx, 0), dstY = std::max(dy, 0);
    for (int r = 0; r < rows && !stop; ++r)
        AeroPenBehindP(block->rows[dstY + r] + dstX, colour, alpha + std::size_t(srcY + r) * std::size_t(w) + srcX,
                       columns, level, 1, 0, 0);
}
