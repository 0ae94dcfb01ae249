/*
 * Turns glyphs into pixels for single characters of a stroke, for a custom brush and for a centred
 * preview. text_CreateBlock does the shared work: it measures the glyphs, draws them into a 16-bit
 * coverage mask and colours a premultiplied block of the same size from it, with the effects that
 * are on. cgDrawCharTC uses it only when an effect is on; plain characters add their coverage to
 * the context's stroke mask instead. Callers own the returned block and must free it or hand it
 * on.
 */
#include "tools/custombrush/textblock.h"

#include "blend/imageblend.h"
#include "blend/toolcontext.h"
#include "core/limits.h"
#include "core/runmultiproc.h"
#include "core/polycoverage.h"
#include "platform/cgfont.h"
#include "platform/services.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "raster/gaussblurmask.h"
#include "raster/maskblock.h"
#include "raster/maskborder.h"
#include "raster/maskcopy.h"
#include "raster/rectblend.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/texttool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// ceil of a margin: negative and non-finite widths give none, huge ones the limit.
int TextMargin(double v)
{
    // Written so that NaN also ends here. Below, the minimum is taken before the cast, so a value
    // beyond int becomes the limit.
    if (!(v > 0.0))
        return 0;
    return static_cast<int>(std::min(std::ceil(v), nLimits::kTextBlockSide));
}

struct cTextPixelJob {
    RGBABlock* block;
    MaskBlock const* mask;
    int x, y;       // of the mask's corner in the block
    Pixel colour;
};

// Mixes the colour into the block by coverage. Columns are clipped here but rows are not: first +
// y and last + y must lie on the image, which text_blendmask arranges and text_CreateBlock gets
// from equal sizes.
int ThreadTextBlendMask(void*, int first, int last, void* data)
{
    cTextPixelJob const* job = static_cast<cTextPixelJob const*>(data);
    MaskBlock const* mask = job->mask;
    RGBABlock* image = job->block;
    unsigned const C[3] = {nPixel::Red(job->colour), nPixel::Green(job->colour), nPixel::Blue(job->colour)};
    int const i0 = std::max(0, -job->x);
    int const i1 = std::min(mask->width, image->width - job->x);
    for (int j = first; j <= last; ++j) {
        std::uint16_t const* m = mask->samples + static_cast<std::size_t>(j) * mask->width;
        Pixel* p = image->pixels + static_cast<std::size_t>(j + job->y) * image->width + job->x;
        for (int i = i0; i < i1; ++i) {
            unsigned const v = m[i];
            if (v == 0)
                continue;
            if (v >= 65535) {
                p[i] = job->colour;
                continue;
            }
            if (p[i] == job->colour)
                continue;
            double const f = v / 65535.0;
            Pixel const q = p[i];
            unsigned c[3] = {nPixel::Red(q), nPixel::Green(q), nPixel::Blue(q)};
            // The difference is taken in double because it is negative where the pixel is brighter
            // than the colour and would wrap in unsigned. Coverage 32768 over an empty pixel turns
            // a channel of 200 into 100 and alpha into 127.
            for (int k = 0; k < 3; ++k)
                c[k] = static_cast<unsigned>(static_cast<int>(c[k]) +
                                             static_cast<int>((static_cast<double>(C[k]) - c[k]) * f));
            unsigned const a = nPixel::Alpha(q);
            p[i] = nPixel::Make(a + static_cast<unsigned>(f * (255 - a)), c[0], c[1], c[2]);
        }
    }
    return 1;
}

// Cuts the letters out of the outline ring: full coverage clears the pixel,
// partial coverage scales it down.
int ThreadTextHollow(void*, int first, int last, void* data)
{
    cTextPixelJob const* job = static_cast<cTextPixelJob const*>(data);
    int const w = job->block->width;
    for (int j = first; j <= last; ++j) {
        std::uint16_t const* m = job->mask->samples + static_cast<std::size_t>(j) * w;
        Pixel* p = job->block->pixels + static_cast<std::size_t>(j) * w;
        for (int i = 0; i < w; ++i) {
            unsigned const v = m[i];
            if (v == 0)
                continue;
            if (v >= 65535) {
                p[i] = 0;
                continue;
            }
            if (nPixel::Alpha(p[i]) == 0)
                continue;
            double const k = 1.0 - v / 65535.0;
            Pixel const q = p[i];
            // Alpha and colour shrink by the same factor, which keeps the pixel premultiplied.
            p[i] = nPixel::Make(static_cast<unsigned>(nPixel::Alpha(q) * k), static_cast<unsigned>(nPixel::Red(q) * k),
                                static_cast<unsigned>(nPixel::Green(q) * k),
                                static_cast<unsigned>(nPixel::Blue(q) * k));
        }
    }
    return 1;
}

// Adds the glow colour where the blurred alpha reaches and the block is not opaque.
int ThreadTextGlow(void*, int first, int last, void* data)
{
    cTextPixelJob const* job = static_cast<cTextPixelJob const*>(data);
    int const w = job->block->width;
    unsigned const G[3] = {nPixel::Red(job->colour), nPixel::Green(job->colour), nPixel::Blue(job->colour)};
    for (int j = first; j <= last; ++j) {
        std::uint16_t const* m = job->mask->samples + static_cast<std::size_t>(j) * w;
        Pixel* p = job->block->pixels + static_cast<std::size_t>(j) * w;
        for (int i = 0; i < w; ++i) {
            unsigned const a = nPixel::Alpha(p[i]);
            if (a >= 255 || m[i] == 0)
                continue;
            // The factor is 2 / 65535, so the glow reaches full strength at half coverage: 16384
            // gives t = 0.5, and 32768 or more gives 1.
            double const t = std::min(1.0, m[i] * 3.0518043793392844e-05);
            // Only the remaining transparency is filled, so the glow lies behind what is drawn. A
            // pixel of alpha 100 with t = 0.5 gains 77 and ends at 177.
            unsigned const add = static_cast<unsigned>(t * (255 - a));
            unsigned c[3] = {nPixel::Red(p[i]), nPixel::Green(p[i]), nPixel::Blue(p[i])};
            for (int k = 0; k < 3; ++k) {
                unsigned const x = G[k] * add + 128;
                c[k] = std::min(255u, c[k] + ((x + (x >> 8)) >> 8));
            }
            p[i] = nPixel::Make(a + add, c[0], c[1], c[2]);
        }
    }
    return 1;
}

void RunTextRows(int (*worker)(void*, int, int, void*), int rows, cTextPixelJob* job)
{
    if (rows > 0)
        RunMultiProc(worker, 0, rows - 1, job);
}

} // namespace

// Returns a new block, or null with fx and fy unchanged. On entry fx and fy are the sub-pixel
// fractions of the position; on success they hold the anchor, in whole pixels inside the block.
// Vertical measures are divided by the aspect.
RGBABlock* text_CreateBlock(Textbrush16Tool* tool, Pixel colour, cArray<int> const& glyphs, double* fx,
                            double* fy, int mode, double aspect)
{
    if (!tool || !tool->GlyphFont || !(aspect > 0.0) || !std::isfinite(aspect))
        return nullptr;
    // NaN would pass through clamp, so it is replaced first. Staying below 1 limits the later ceil
    // to one extra column or row.
    double const subX = std::isfinite(*fx) ? std::clamp(*fx, 0.0, 0.999999) : 0.0;
    double const subY = std::isfinite(*fy) ? std::clamp(*fy, 0.0, 0.999999) : 0.0;

    int mx = 0, my = 0;
    // The outline wins when both are on. The margin is the room the widened shape needs: a width
    // of 10 at aspect 2 takes 10 columns but 5 rows on each side.
    if (tool->OutlineOn) {
        mx = TextMargin(tool->Outline * tool->OutlineFactor);
        my = TextMargin(tool->OutlineFactor * tool->Outline / aspect);
    } else if (tool->BorderOn) {
        mx = TextMargin(tool->Border * tool->BorderFactor);
        my = TextMargin(tool->BorderFactor * tool->Border / aspect);
    }
    // Blur and glow margins add up, and come on top of the outline's or border's.
    int e = 0;
    if (tool->SmoothOn)
        e += TextMargin(tool->Smooth * tool->SmoothFactor);
    if (tool->GlowOn)
        e += TextMargin(tool->Glow * tool->GlowFactor);
    int const ex = e;
    int const ey = e ? TextMargin(e / aspect) : 0;

    int w = 0, h = 0;
    double bx = 0, by = 0, advX = 0, advY = 0;
    // A box of no size is one too large to measure.
    if (!cgTextBox(tool, glyphs, &w, &h, &bx, &by, &advX, &advY) || w <= 0 || h <= 0)
        return nullptr;
    by /= aspect;
    advY /= aspect;
    double const hh = std::ceil(h / aspect);

    // Worked out in double so that huge sizes meet the limits before any cast to int; the negated
    // test turns NaN away as well.
    double const Wd = w + std::ceil(subX) + 2.0 * (mx + ex);
    double const Hd = hh + std::ceil(subY) + 2.0 * (my + ey);
    if (!(Wd >= 1.0 && Hd >= 1.0 && Wd <= nLimits::kTextBlockSide && Hd <= nLimits::kTextBlockSide &&
          Wd * Hd <= nLimits::kTextBlockPixels))
        return nullptr;
    int const W = static_cast<int>(Wd), H = static_cast<int>(Hd);
    if (!std::isfinite(bx) || !std::isfinite(by) || !std::isfinite(advX) || !std::isfinite(advY))
        return nullptr;

    MaskBlock* mask = AllocMaskBlock(W, H);
    if (!mask)
        return nullptr;
    if (!mask->samples) {
        FreeMaskBlock(mask);
        return nullptr;
    }

    double px, py, ax, ay;
    if (mode == kTextBlockCentred) {
        // kx is the whole number of pixels that brings the ink's left edge inside the margin. With
        // advX = 10, bx = 1, subX = 0.25 and no margins, kx is 4, px is -0.75, the ink begins at
        // 0.25 and the anchor, half the advance from px, is 4.25, returned as 4.
        double const kx = std::ceil(advX / 2 - bx), ky = std::ceil(advY / 2 - by);
        px = kx + subX - advX / 2 + mx + ex;
        py = ky + subY - advY / 2 + my + ey;
        ax = kx + subX + mx + ex;
        ay = ky + subY + my + ey;
    } else {
        // The fractions do not move the glyphs here: the pen starts on a whole pixel.
        px = std::ceil(-bx) + mx + ex;
        py = std::ceil(-by) + my + ey;
        ax = std::floor(advX / 2) + px;
        ay = std::floor(advY / 2) + py;
    }

    int const n = glyphs.Count();
    for (int i = 0; i < n; ++i) {
        if (tool->GlyphFont)
            cgDrawGlyphMask(tool, mask, glyphs[i], px, py, aspect);
        double dx, dy;
        cgCharStep(tool, glyphs[i], i + 1 < n ? glyphs[i + 1] : 0, &dx, &dy);
        px += dx;
        py += dy / aspect;
    }

    RGBABlock* block = AllocBlock(W, H);
    if (!block || !block->pixels) {
        rgbablock_free(block);
        FreeMaskBlock(mask);
        return nullptr;
    }

    // Blurring comes before colouring, so outline, border and letters are all made from the
    // softened mask.
    if (tool->SmoothOn && tool->Smooth != 0) {
        double const r = tool->Smooth * tool->SmoothFactor;
        if (r > 0.0 && r / aspect > 0.0)
            GaussianBlurMask(r, r / aspect, mask);
    }

    cTextPixelJob job{block, mask, 0, 0, colour};
    // The mask must still hold the letters after the widening, since the second pass uses it to
    // cut them out of the ring or to paint them over the border.
    if (tool->OutlineOn) {
        DilateMask2Block(mask, block, colour, aspect, 0, mx, my);
        RunTextRows(ThreadTextHollow, H, &job);
    } else if (tool->BorderOn) {
        DilateMask2Block(mask, block, tool->BorderColor, aspect, 0, mx, my);
        RunTextRows(ThreadTextBlendMask, H, &job);
    } else {
        RunTextRows(ThreadTextBlendMask, H, &job);
    }

    // The letter coverage is no longer needed, so the mask is reused for the alpha of the finished
    // block, outline or border included. This step has to stay last for that reason.
    if (tool->GlowOn && tool->Glow != 0) {
        double const g = tool->Glow * tool->GlowFactor;
        if (g > 0.0 && g / aspect > 0.0) {
            HCopyRGBABlockToMaskBlock(block, 0, 0, mask, 0, 0, W, H);
            GaussianBlurMask(g, g / aspect, mask);
            job.colour = tool->GlowColor;
            RunTextRows(ThreadTextGlow, H, &job);
        }
    }

    *fx = std::trunc(ax);
    *fy = std::trunc(ay);
    FreeMaskBlock(mask);
    return block;
}

void text_blendmask(RGBABlock* image, MaskBlock const* mask, int x, int y, Pixel colour)
{
    if (!image || !mask || !image->pixels || !mask->samples)
        return;
    // Only the rows and columns of the mask that fall on the image.
    int const j0 = std::max(0, -y);
    // Last row, inclusive: a mask of 10 rows at y = -3 on an image of 20 gives rows 3 to 9.
    int const j1 = std::min(mask->height, image->height - y) - 1;
    if (j1 < j0 || x >= image->width || x + mask->width <= 0)
        return;
    cTextPixelJob job{image, mask, x, y, colour};
    RunMultiProc(ThreadTextBlendMask, j0, j1, &job);
}

// Draws one character by one of two routes. With an effect on, it becomes a block of its own that
// is blended into the context at once; otherwise its coverage is added to the stroke mask and the
// touched rectangle is recorded in the tool.
void cgDrawCharTC(ToolContext* ctx, double x, double y, int code)
{
    Textbrush16Tool* tool = ctx ? ReadyTextTool(ctx->Tool) : nullptr;
    if (!tool || !tool->GlyphFont)
        return;
    if (tool->BorderOn || tool->OutlineOn || tool->SmoothOn || tool->GlowOn) {
        double ax, ay;
        cgCharSize(tool, code, &ax, &ay);
        // The block is placed by the character's centre. For cx = 20.25 the fraction 0.25 is drawn
        // into the block itself, and with a returned anchor of 4 its left column lands at
        // floor(20.25 - 4) = 16.
        double const cx = x + ax / 2, cy = y + ay / 2;
        double fx = cx - std::floor(cx), fy = cy - std::floor(cy);
        cArray<int> one;
        one.Append(code);
        RGBABlock* block = text_CreateBlock(tool, ctx->PenA(), one, &fx, &fy, kTextBlockCentred, ctx->Aspect);
        if (!block)
            return;
        double const density = tool->OpacityOn ? 0.01 * tool->Opacity * tool->OpacityFactor : 1.0;
        BlendIIFunc const kernel = tool->EraseStroke ? GetFoncBlendII(6) : tool->BlendII;
        // fx, fy now hold the anchor in the block.
        int const X = static_cast<int>(std::floor(cx - fx));
        int const Y = static_cast<int>(std::floor(cy - fy));
        ClipBlendImageImage(block, 0, 0, ctx, X, Y, block->width, block->height, density, kernel);
        if (ctx->ChangeCB)
            ctx->ChangeCB(ctx, X, Y, block->width, block->height);
        rgbablock_free(block);
        return;
    }

    MaskBlock* stroke = ctx->StrokeMask;
    if (!stroke || !stroke->samples)
        return;
    int const width = std::min(ctx->Width, stroke->width);
    int const height = std::min(ctx->Height, stroke->height);
    cgOutlineSink sink;
    if (!cgRasterGlyph(tool, &sink, code, x, y, ctx->Aspect, height))
        return;
    int const x0 = std::max(sink.MinX, 0), y0 = std::max(sink.MinY, 0);
    int const x1 = std::min(sink.MaxX, width - 1), y1 = std::min(sink.MaxY, height - 1);
    if (x1 < 0 || y1 < 0 || x0 >= width || y0 >= height || x1 < x0 || y1 < y0)
        return;
    int const n = x1 - x0 + 1;

    // What full coverage adds to the mask: opacity 50 with factor 1 gives 32767.5. A non-finite
    // product counts as 0.
    double amount = tool->OpacityOn ? tool->Opacity * 65535 * 0.01 * tool->OpacityFactor : 65535.0;
    amount = std::clamp(std::isfinite(amount) ? amount : 0.0, 0.0, 65535.0);
    ByteBlock const* paper = ctx->Paper;
    if (paper && (!paper->samples || paper->width < width || paper->height < height))
        paper = nullptr;
    // Paper samples are bytes, so 1 / 255 is folded into amount: a sample of 51 at coverage 0.5
    // and full opacity adds 51 * 0.5 * 257, cut to 6553.
    if (paper)
        amount *= 0.00392156862745098;

    double* cov = cgCoverageRow(n);
    if (!cov)
        return;
    for (int j = y0; j <= y1; ++j) {
        if (!sink.Polygon->ScanLine(j - sink.RowOffset, x0, n, cov, true))
            continue;
        std::uint16_t* row = stroke->samples + static_cast<std::size_t>(j) * stroke->width + x0;
        if (paper) {
            std::uint8_t const* p = paper->samples + static_cast<std::size_t>(j) * paper->width + x0;
            for (int i = 0; i < n; ++i) {
                // Added in a wider type and capped, so overlapping characters saturate instead of
                // wrapping round to a low value.
                unsigned const v = row[i] + static_cast<unsigned>(p[i] * cov[i] * amount);
                row[i] = static_cast<std::uint16_t>(std::min(v, 65535u));
            }
        } else {
            for (int i = 0; i < n; ++i) {
                unsigned const v = row[i] + static_cast<unsigned>(cov[i] * amount);
                row[i] = static_cast<std::uint16_t>(std::min(v, 65535u));
            }
        }
    }
    // MaskDirty tells whether the four inclusive corners hold anything yet: the first character
    // sets them, later ones only widen the rectangle.
    if (!tool->MaskDirty) {
        tool->DirtyX0 = x0;
        tool->DirtyY0 = y0;
        tool->DirtyX1 = x1;
        tool->DirtyY1 = y1;
        tool->MaskDirty = 1;
    } else {
        tool->DirtyX0 = std::min(tool->DirtyX0, x0);
        tool->DirtyY0 = std::min(tool->DirtyY0, y0);
        tool->DirtyX1 = std::max(tool->DirtyX1, x1);
        tool->DirtyY1 = std::max(tool->DirtyY1, y1);
    }
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, x0, y0, n, y1 - y0 + 1);
}

int text_CreateBrush(Textbrush16Tool* tool, ToolContext* ctx, cArray<int> const& glyphs)
{
    if (!tool || !ctx)
        return 0;
    cBusyPointer busy;
    TextToolResetFactors(tool);
    cgTextMatrix(tool);
    double fx = 0.0, fy = 0.0;
    RGBABlock* block = text_CreateBlock(tool, ctx->PenA(), glyphs, &fx, &fy, kTextBlockTopLeft, ctx->Aspect);
    if (!block || !block->pixels) {
        rgbablock_free(block);
        return 0;
    }
    // The block is handed over with its anchor and is not freed here.
    Custombrush16FromBlockHandle(ctx, block, static_cast<int>(fx), static_cast<int>(fy));
    return 1;
}

// Shows the text in the middle of the picture, then takes it out again: blend, report to the
// callback, copy the area back from the undo image. The callback has to run while the text is
// still in the image. Without an undo image the text stays.
void FaitPreviewScreen(Textbrush16Tool* tool, ToolContext* ctx, cArray<int> const& glyphs)
{
    if (!tool || !ctx)
        return;
    cBusyPointer busy;
    TextToolDry(ctx, 0);
    TextToolResetFactors(tool);
    cgTextMatrix(tool);
    double fx = 0.0, fy = 0.0;
    RGBABlock* block = text_CreateBlock(tool, ctx->PenA(), glyphs, &fx, &fy, kTextBlockCentred, ctx->Aspect);
    if (!block)
        return;
    if (tool->OpacityOn) {
        // A scale of 0 to 256 lets the shift by 8 leave full opacity exact; 50 gives 128 and turns
        // 255 into 127.
        unsigned const o = static_cast<unsigned>(std::clamp(tool->Opacity * 0.01 * 256.0, 0.0, 256.0));
        std::size_t const count = static_cast<std::size_t>(block->width) * block->height;
        for (std::size_t i = 0; i < count; ++i) {
            Pixel const q = block->pixels[i];
            if (q == 0)
                continue;
            block->pixels[i] = nPixel::Make((nPixel::Alpha(q) * o) >> 8, (nPixel::Red(q) * o) >> 8,
                                            (nPixel::Green(q) * o) >> 8, (nPixel::Blue(q) * o) >> 8);
        }
    }
    // Negative when the block is larger than the picture, which is why the blend gets the
    // picture's bounds and the copy back is clipped.
    int const x = (ctx->Width - block->width) / 2;
    int const y = (ctx->Height - block->height) / 2;
    int const w = block->width, h = block->height;
    if (ctx->Image) {
        HClipRectBlendBlock(block, 0, 0, ctx->Image, x, y, w, h, 0, 0, ctx->Width - 1, ctx->Height - 1);
    }
    rgbablock_free(block);
    if (ctx->PreviewChangeCB)
        ctx->PreviewChangeCB(ctx, x, y, w, h);
    if (ctx->Image && ctx->UndoImage) {
        int const cx0 = std::max(x, 0), cy0 = std::max(y, 0);
        int const cx1 = std::min(x + w, ctx->Width), cy1 = std::min(y + h, ctx->Height);
        if (cx1 > cx0 && cy1 > cy0)
            HCopyClipBlock(ctx->UndoImage, cx0, cy0, ctx->Image, cx0, cy0, cx1 - cx0, cy1 - cy0);
    }
    tool->PreviewTime = fCurrentTime();
}
