/*
 * Fills a shape, or the area flooded from a point, by writing coverage into the context's stroke
 * mask and letting the change callback blend it into the image. FillDot floods and FillPolyFill
 * rasterises; both clear the samples of the previous fill first, record the rectangle they touch,
 * and set the gradient vector and fill box that FillBlend reads later. FillPreview runs the same
 * flood but only shows a pattern, then puts the image back from the undo image. Geometry, brush
 * mapping and the default vector are globals common to the fill tools, while the other settings
 * live in the fill16Tool record that NewFill creates and FillDelete frees.
 */
#include "tools/filltool.h"

#include "blend/drawmode.h"
#include "blend/imageblend.h"
#include "blend/strokeblend.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/parallelprocess.h"
#include "core/printf.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "display/generatedisplay.h"
#include "platform/mousechange.h"
#include "project/multiproject.h"
#include "raster/blockcopy.h"
#include "raster/byteblock.h"
#include "raster/floodfill.h"
#include "raster/floodmask.h"
#include "raster/gaussblurrect.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/polyfill.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/factories.h"
#include "tools/drawmodes.h"
#include "tools/fillpanel.h"
#include "tools/floodmask.h"
#include "tools/rangefill.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"
#include "tools/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

// The two ends of the default gradient vector. LayArea and FillEllipse take it from here, so
// SetDefaultVector has to be called before the fill that should use it.
cPointDevice PDevL0{}, PDevL1{};
// The gradient geometry, 0 .. 4, in the order of the panel's buttons 11 .. 15. It belongs to no
// single tool: changing it in one tool's panel changes it for the others.
int CurrentRange = 0;
int BWR_active = 0;
int CurrentBWWidth = 0;
int CurrentBWHeight = 0;
// The open panel, or null. TraceGradient and UpdateToolFillOpacityPreview do nothing while it is
// null.
HReq* FillReq = nullptr;

namespace {

struct cRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Grows the rectangle by n on every side, within the image.
cRect Grow(cRect r, int n, int W, int H)
{
    // Corners are inclusive, hence the - 1 and + 1. In an image 100 wide, x = 2, w = 5 grown by 4
    // runs from max(0, -2) = 0 to min(99, 10) = 10, a width of 11.
    const int x0 = std::max(0, r.x - n), y0 = std::max(0, r.y - n);
    const int x1 = std::min(W - 1, r.x + r.w - 1 + n), y1 = std::min(H - 1, r.y + r.h - 1 + n);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool ContextReady(const ToolContext* ctx)
{
    // Image and mask may be larger than the context but not smaller. Row offsets must therefore
    // use each block's own width, never ctx->Width.
    return ctx && ctx->Image && ctx->Image->pixels && ctx->StrokeMask && ctx->StrokeMask->samples &&
           ctx->Width >= 1 && ctx->Height >= 1 && ctx->Image->width >= ctx->Width &&
           ctx->Image->height >= ctx->Height && ctx->StrokeMask->width >= ctx->Width &&
           ctx->StrokeMask->height >= ctx->Height;
}

void ClearPreviewSamples(ToolContext* ctx, fill16Tool* t)
{
    if (!t->PreviewShown)
        return;
    // The flag drops even when the context is not ready, so a stale rectangle is not used later.
    // The rectangle is clipped again below because the context's size may differ from the one it
    // was recorded for.
    t->PreviewShown = 0;
    if (!ContextReady(ctx))
        return;
    const int x0 = std::max(0, t->PreviewRect[0]), y0 = std::max(0, t->PreviewRect[1]);
    const int x1 = std::min(ctx->Width - 1, t->PreviewRect[2]), y1 = std::min(ctx->Height - 1, t->PreviewRect[3]);
    if (x1 < x0 || y1 < y0)
        return;
    MaskBlock* m = ctx->StrokeMask;
    for (int y = y0; y <= y1; ++y)
        std::memset(m->samples + std::size_t(y) * std::size_t(m->width) + x0, 0,
                    sizeof(std::uint16_t) * std::size_t(x1 - x0 + 1));
}

void RecordRect(fill16Tool* t, const cRect& r)
{
    const int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
    // PreviewRect holds inclusive corners and means something only while PreviewShown is set. The
    // first rectangle replaces it and later ones widen it: columns 10 .. 19 and 30 .. 39 give 10
    // .. 39, gap included.
    if (!t->PreviewShown) {
        t->PreviewRect[0] = r.x, t->PreviewRect[1] = r.y, t->PreviewRect[2] = x1, t->PreviewRect[3] = y1;
        t->PreviewShown = 1;
        return;
    }
    t->PreviewRect[0] = std::min(t->PreviewRect[0], r.x);
    t->PreviewRect[1] = std::min(t->PreviewRect[1], r.y);
    t->PreviewRect[2] = std::max(t->PreviewRect[2], x1);
    t->PreviewRect[3] = std::max(t->PreviewRect[3], y1);
}

// The three steps every fill begins with: the gradient preview, the previous
// fill flushed, the tool's own samples cleared.
void DrySteps(ToolContext* ctx, fill16Tool* t)
{
    TraceGradient(ctx);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
    // FillDry arrives here without testing the context; ClearPreviewSamples makes that test itself
    // before touching the mask.
    ClearPreviewSamples(ctx, t);
}

// Composes the flood source into the context's image; false when the image is
// left as it is.
bool ComposeSource(ToolContext* ctx, eFloodSrc source)
{
    cMultiProject* p = ctx->Project;
    // Without a project, or with a source outside this range, the flood works on the image as it
    // stands and the caller has nothing to restore.
    if (!p || source < kFloodSrcAbove || source > kFloodSrcFrame)
        return false;
    switch (source) {
    case kFloodSrcAbove: DUMakeFrontImageToBlock(ctx->Image, p, p->mCurrentImage, p->mCurrentLayer, 0); break;
    case kFloodSrcBelow: DUMakeBackImageToBlock(ctx->Image, p, p->mCurrentImage, p->mCurrentLayer, 0); break;
    default: DUMakeDisplayImageToBlock(ctx->Image, p, p->mCurrentImage, 0); break;
    }
    return true;
}

void RestoreImage(ToolContext* ctx)
{
    const RGBABlock* u = ctx->UndoImage;
    // Does nothing when there is no undo image or it is smaller than the context, as the copy
    // would read outside it.
    if (u && u->pixels && u->width >= ctx->Width && u->height >= ctx->Height)
        HCopyBlock(u, 0, 0, ctx->Image, 0, 0, ctx->Width, ctx->Height);
}

// Steps shared by the flood and its preview: the flood mask of the seed, gap
// closing, and the flood into the stroke mask. The composed source stays in
// the image (composed tells). An empty rectangle when nothing was flooded.
cRect FloodArea(ToolContext* ctx, fill16Tool* t, int sx, int sy, bool& composed, bool& failed)
{
    failed = false;
    // The temporary mask is freed on each way out. It is allocated before the source is composed,
    // so a failure here leaves the image untouched.
    std::unique_ptr<MaskBlock, void (*)(MaskBlock*)> mask(AllocMaskBlock(ctx->Width, ctx->Height), FreeMaskBlock);
    if (!mask || !mask->samples) {
        failed = true;
        return {};
    }
    composed = ComposeSource(ctx, t->FloodSource);
    // The seed colour must be read after composing, because the flood compares it with the
    // composed pixels. sx and sy must have passed Seed, as they are not checked again.
    const Pixel seed = ctx->Image->pixels[std::size_t(sy) * std::size_t(ctx->Image->width) + std::size_t(sx)];
    FillFloodMask(ctx, mask.get(), seed, t->Range, t->MatchMode);
    // Spreading the blocked value 0 by Gap narrows the open areas, so that the flood does not leak
    // through small openings. The flooded area comes out smaller by the same amount, and the
    // callers widen it again afterwards.
    if (t->Gap != 0)
        DilateFloodMask(mask.get(), 1.0, t->Gap, t->Gap, 0, 0, ctx->Width, ctx->Height, 0);
    const FloodRect r = Flood(mask.get(), ctx->StrokeMask, sx, sy);
    if (r.width < 1 || r.height < 1)
        return {};
    return {r.x, r.y, r.width, r.height};
}

bool Seed(const ToolContext* ctx, const cPointDevice* dev, int& sx, int& sy)
{
    // The comparisons are written with ! so that a coordinate that is not a number is rejected
    // too. Accepted positions are cut down to whole pixels: 12.9 gives 12.
    if (!dev || !(dev->X >= 0) || !(dev->Y >= 0) || !(dev->X < ctx->Width) || !(dev->Y < ctx->Height))
        return false;
    sx = int(dev->X);
    sy = int(dev->Y);
    return true;
}

// The paper grain weighs every covered sample of the rectangle.
void ApplyPaper(ToolContext* ctx, const cRect& r)
{
    const ByteBlock* paper = ctx->Paper;
    if (!paper || !paper->samples || paper->width < ctx->Width || paper->height < ctx->Height)
        return;
    MaskBlock* m = ctx->StrokeMask;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint16_t* row = m->samples + std::size_t(y) * std::size_t(m->width);
        const std::uint8_t* p = paper->samples + std::size_t(y) * std::size_t(paper->width);
        for (int x = r.x; x < r.x + r.w; ++x)
            if (row[x]) {
                // An integer form of paper * sample / 255 that avoids a division. Paper 128 on
                // sample 1000 gives t = 128128, then (128128 + 500) >> 8 = 502. The product of 255
                // and 65535 still fits in 32 bits.
                const unsigned t = unsigned(p[x]) * row[x] + 128;
                row[x] = static_cast<std::uint16_t>((t + (t >> 8)) >> 8);
            }
    }
}

// Laying the finished area: the tool's change callback blends it.
void LayArea(ToolContext* ctx, fill16Tool* t, const cRect& r)
{
    // Grain, gradient vector and fill box must all be in place before ChangeCB, since FillBlend
    // reads them while blending. The recorded rectangle stays set, so the next DrySteps clears
    // these samples.
    ApplyPaper(ctx, r);
    t->GradientVector[0] = PDevL0.X, t->GradientVector[1] = PDevL0.Y;
    t->GradientVector[2] = PDevL1.X, t->GradientVector[3] = PDevL1.Y;
    t->FillBox[0] = r.x, t->FillBox[1] = r.y, t->FillBox[2] = r.x + r.w - 1, t->FillBox[3] = r.y + r.h - 1;
    RecordRect(t, r);
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, r.x, r.y, r.w, r.h);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

// The preview: covered pixels of the undo image striped light and dark.
class cPreviewJob : public nOS::cParallelProcess {
public:
    cPreviewJob(ToolContext* ctx, int s) : mCtx(ctx), mS(s) {}
    void Apply() override {}
    void Run(int first, int last) override
    {
        const ToolContext* c = mCtx;
        for (int r = first; r <= last; ++r) {
            const Pixel* src = c->UndoImage->pixels + std::size_t(r) * std::size_t(c->UndoImage->width);
            Pixel* dst = c->Image->pixels + std::size_t(r) * std::size_t(c->Image->width);
            const std::uint16_t* m = c->StrokeMask->samples + std::size_t(r) * std::size_t(c->StrokeMask->width);
            const ByteBlock* sb = c->Stencil;
            // A stencil smaller than the context is ignored rather than read past its end.
            const std::uint8_t* st = sb && sb->samples && sb->width >= c->Width && sb->height >= c->Height
                                         ? sb->samples + std::size_t(r) * std::size_t(sb->width)
                                         : nullptr;
            // Rounding to a multiple of 4 keeps the pattern the same for four rows at a time.
            // Without a stencil the result is 4 by 4 checks; with one, whole bands of four rows
            // are light or dark.
            const int band = (mS + r) & ~3;
            const bool rowLight = (((mS + r) >> 2) & 1) != 0;
            for (int x = 0; x < c->Width; ++x) {
                const Pixel p = src[x];
                if (m[x] == 0 || (st && st[x] == 0)) {
                    dst[x] = p;
                    continue;
                }
                const bool light = st ? rowLight : (((band + x) >> 2) & 1) != 0;
                // Each byte is halved; the light case then adds 128 to all four, the dark case
                // only to the low byte. A byte of 200 becomes 228 when light and 100 when dark, or
                // 228 in both if it is the low byte.
                dst[x] = light ? Pixel(((p >> 1) & 0x7f7f7f7fu) | 0x80808080u)
                               : Pixel(((p >> 1) & 0x7f7f7f7fu) | 0x80u);
            }
        }
    }
    using nOS::cParallelProcess::Run;

private:
    ToolContext* mCtx;
    int mS;
};

void FillPreview(ToolContext* ctx, cPointDevice* dev, int)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!t || !ContextReady(ctx))
        return;
    // There must be no return between this and UnlockCB at the end, or the context would stay
    // locked; hence the nested tests below.
    if (ctx->LockCB)
        ctx->LockCB(ctx);
    ClearPreviewSamples(ctx, t);
    DrySteps(ctx, t);
    int sx, sy;
    if (Seed(ctx, dev, sx, sy)) {
        bool composed = false, failed = false;
        const cRect r = FloodArea(ctx, t, sx, sy, composed, failed);
        if (!failed) {
            // A flood that covers nothing removes the shown preview instead of leaving the one
            // from an earlier position.
            if (r.w < 1) {
                if (ctx->ClearPreviewCB)
                    ctx->ClearPreviewCB(ctx);
            } else {
                if (t->Gap != 0) {
                    const cRect g = Grow(r, t->Gap, ctx->Width, ctx->Height);
                    // Gives back what gap closing took away. Expansion and smoothing are not
                    // applied, so the previewed area can differ from the final fill.
                    DilateFloodMask(ctx->StrokeMask, 1.0, t->Gap, t->Gap, g.x, g.y, g.w, g.h, 65535);
                }
                const RGBABlock* u = ctx->UndoImage;
                if (u && u->pixels && u->width >= ctx->Width && u->height >= ctx->Height) {
                    cPreviewJob job(ctx, sx + sy);
                    job.RunMulti(0, ctx->Height - 1);
                }
                // Recording the whole image makes the next call wipe the entire mask, including
                // what the widening added. The job has already read the samples, so they are no
                // longer needed.
                RecordRect(t, {0, 0, ctx->Width, ctx->Height});
                ClearPreviewSamples(ctx, t);
                if (ctx->PreviewChangeCB)
                    ctx->PreviewChangeCB(ctx, 0, 0, ctx->Width, ctx->Height);
            }
            // Must follow PreviewChangeCB, which is called while the pattern is in the image.
            // Afterwards the image is free of both the pattern and the composed source.
            RestoreImage(ctx);
        }
    }
    if (ctx->UnlockCB)
        ctx->UnlockCB(ctx);
}

void FillDot(ToolContext* ctx, cPointDevice* dev, int n)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (n != 2 || !t || !ContextReady(ctx))
        return;
    DrySteps(ctx, t);
    int sx, sy;
    if (!Seed(ctx, dev, sx, sy))
        return;
    bool composed = false, failed = false;
    cRect r = FloodArea(ctx, t, sx, sy, composed, failed);
    // Comes before the test for an empty result, because the source may have been composed even
    // when nothing was flooded.
    if (composed)
        RestoreImage(ctx);
    if (failed || r.w < 1)
        return;
    const int W = ctx->Width, H = ctx->Height;
    // Undoing the gap closing and the user's expansion are done in one step. Gap 3 with Expand -5
    // gives -2, so the area shrinks by 2; Gap 3 with Expand 2 widens it by 5.
    const int e = t->Gap + t->Expand;
    if (e < 0) {
        ErodeFloodMask(ctx->StrokeMask, 1.0, -e, -e, r.x, r.y, r.w, r.h);
    } else if (e > 0) {
        r = Grow(r, e, W, H);
        DilateFloodMask(ctx->StrokeMask, 1.0, e, e, r.x, r.y, r.w, r.h, 65535);
    }
    // Rounded up so that a fraction still softens: 1.2 blurs with radius 2. The rectangle grows by
    // the same radius first, to make room for the softened edge.
    const int s = int(std::ceil(t->Smooth));
    if (s != 0) {
        r = Grow(r, s, W, H);
        GaussianBlurMaskPosMode(s, s, ctx->StrokeMask, r.x, r.y, r.w, r.h, 1);
    }
    LayArea(ctx, t, r);
}

void FillPolyFill(ToolContext* ctx, FShape* shape, double vx0, double vy0, double vx1, double vy1, int)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!t || !shape || !ContextReady(ctx))
        return;
    // The vector comes from the caller here, not from PDevL0 and PDevL1, which is one reason
    // LayArea is not used.
    t->GradientVector[0] = vx0, t->GradientVector[1] = vy0, t->GradientVector[2] = vx1, t->GradientVector[3] = vy1;
    double bx0, by0, bx1, by1;
    if (!FShapeCalcBox(shape, &bx0, &by0, &bx1, &by1))
        return;
    bx0 -= t->Smooth, by0 -= t->Smooth, bx1 += t->Smooth, by1 += t->Smooth;
    if (!std::isfinite(bx0) || !std::isfinite(by0) || !std::isfinite(bx1) || !std::isfinite(by1))
        return;
    const int W = ctx->Width, H = ctx->Height;
    // Converting a double outside the range of int is undefined, so huge boxes are limited first.
    // FillBox is taken before clipping to the image, so the mappings in FillBlend see the whole
    // shape even when part of it lies outside.
    auto toInt = [](double v) { return int(std::clamp(v, -2e9, 2e9)); };
    t->FillBox[0] = toInt(bx0), t->FillBox[1] = toInt(by0), t->FillBox[2] = toInt(bx1), t->FillBox[3] = toInt(by1);
    bx0 = std::floor(bx0), by0 = std::floor(by0), bx1 = std::floor(bx1), by1 = std::floor(by1);
    if (bx1 < 0 || by1 < 0 || bx0 >= W || by0 >= H)
        return;
    // The working rectangle is clipped, unlike FillBox. A box from 10.3 to 20.7 with Smooth 2
    // becomes 8.3 .. 22.7, that is columns 8 .. 22, a width of 15.
    const int x0 = int(std::max(bx0, 0.0)), y0 = int(std::max(by0, 0.0));
    const int x1 = int(std::min(bx1, double(W - 1))), y1 = int(std::min(by1, double(H - 1)));
    const cRect r{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    DrySteps(ctx, t);
    PolyFillMask16(ctx, shape, t->AntiAlias);
    if (t->Smooth != 0) {
        const int old = MouseChange(2);
        GaussianBlurMaskPosMode(t->Smooth, t->Smooth, ctx->StrokeMask, r.x, r.y, r.w, r.h, 0);
        FeatherMaskIn(ctx->StrokeMask, r.x, r.y, r.w, r.h);
        MouseChange(old);
    }
    ApplyPaper(ctx, r);
    RecordRect(t, r);
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, r.x, r.y, r.w, r.h);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    // Unlike a flood, a shape does not leave its samples for the next DrySteps; they are cleared
    // once the callbacks have run.
    ClearPreviewSamples(ctx, t);
}

void FillEllipse(ToolContext* ctx, double cx, double cy, double rx, double ry, double angle, cPointDevice*, int n)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!t)
        return;
    // The shape lives only for this call. FillPolyFill makes the remaining checks on the context,
    // and the shape is deleted whether or not anything was filled.
    FShape* shape = NewFShape(cWString(t->Name ? t->Name : "", cWString::eDefault));
    if (!shape)
        return;
    TraceEllipse16Fill(shape, cx, cy, rx, ry, angle, n, PageArea(ctx, kTraceFillMargin));
    FillPolyFill(ctx, shape, PDevL0.X, PDevL0.Y, PDevL1.X, PDevL1.Y, t->AntiAlias);
    DeleteFShape(shape);
}

void FillBlend(ToolContext* ctx, int x, int y, int w, int h)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!t || !ContextReady(ctx))
        return;
    const unsigned char* table = t->OpacityTable;
    MaskBlock* mask = ctx->StrokeMask;
    // A right-button fill ignores gradient, brush and opacity mapping and uses a fixed blend
    // function. GetToolFillMode matches this by returning 0 for such a press when a gradient is
    // on.
    if (t->RightButton) {
        ClipBlendMaskImage(mask, x, y, x, y, w, h, ctx, table, GetFoncBlendMI(6));
        return;
    }
    const double box[4] = {double(t->FillBox[0]), double(t->FillBox[1]), double(t->FillBox[2]),
                           double(t->FillBox[3])};
    const double* v = t->GradientVector;
    // Does not return: opacity mapping combines with whichever colour source is chosen below, so
    // it has to run first.
    if (t->MapOpacity)
        ClipFillRangeOpacityMask(ctx, x, y, w, h, box[0], box[1], box[2], box[3], table, 0, v[0], v[1], v[2], v[3]);
    if (BWR_active == 1) {
        ClipFillRangeBrush(ctx, x, y, w, h, box[0], box[1], box[2], box[3], table,
                           (CurrentBWWidth << 16) | CurrentBWHeight, GetFoncBlendII(t->DrawMode));
        return;
    }
    const Pixel* full = ctx->GradientFull;
    if (!full) {
        ClipBlendMaskImage(mask, x, y, x, y, w, h, ctx, table, ctx->BlendMI);
        return;
    }
    bool one = (full[0] & 0xffu) == 0xffu;
    // Stops at the first entry that differs. A first entry whose low byte is not 255 is never
    // treated as one colour.
    for (int i = 1; one && i < 256; ++i)
        one = full[i] == full[0];
    if (one) {
        // A one-colour gradient fills like the A colour in the draw mode.
        Pixel colour = full[0];
        Pixel* pen = ctx->ColorA;
        const Pixel* gradient = ctx->GradientColor;
        // ColorA points to a local variable during the call, so both pointers must be put back
        // before returning. GradientColor is set to null for the same span.
        ctx->ColorA = &colour;
        ctx->GradientColor = nullptr;
        ClipBlendMaskImage(mask, x, y, x, y, w, h, ctx, table, ctx->BlendMI);
        ctx->ColorA = pen;
        ctx->GradientColor = gradient;
        return;
    }
    const BlendIIFunc k = GetFoncBlendII(t->DrawMode);
    switch (CurrentRange) {
    // Geometries 0 and 2 share one function and differ only in the flag before the blend function.
    case 0: ClipFillRangeVect(ctx, x, y, w, h, v[0], v[1], v[2], v[3], table, 0, k); break;
    case 1: ClipFillRangeCircle(ctx, x, y, w, h, v[0], v[1], v[2], v[3], table, 0, k); break;
    case 2: ClipFillRangeVect(ctx, x, y, w, h, v[0], v[1], v[2], v[3], table, 1, k); break;
    case 3: ClipFillRangeRadial(ctx, x, y, w, h, v[0], v[1], v[2], v[3], table, 0, k); break;
    case 4: ClipFillRangeSquare(ctx, x, y, w, h, v[0], v[1], v[2], v[3], table, 0, k); break;
    default: break;
    }
}

void FillDown(ToolContext* ctx, cPointDevice* dev, int)
{
    // The state is kept until the next press, so FillBlend still sees it for changes blended after
    // the button is released.
    if (fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr))
        t->RightButton = dev && (dev->Buttons & 2) ? 1 : 0;
}

void FillUp(ToolContext* ctx, cPointDevice*, int)
{
    if (!ctx)
        return;
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    if (BWR_active)
        AnimBrushNextImage(ctx);
}

void FillDry(ToolContext* ctx, int)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (t)
        DrySteps(ctx, t);
}

void FillNothing(ToolContext*, int) {}

void FillDelete(NewTool* tool, int)
{
    fill16Tool* t = AsFillTool(tool);
    if (!t)
        return;
    // The panel goes first, while the record is still valid, because the close handler writes to
    // the owner's Panel field.
    if (t->Panel)
        AICloseReq(t->Panel);
    FreeOpacityLIST(t->OpacityMapping);
    std::free(t->Name);
    std::free(t->PresetPath);
    // The record was made with calloc and placement new, so it needs an explicit destructor call
    // and free; delete would not match.
    t->~fill16Tool();
    std::free(t);
}

int FillSave(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    fill16Tool* t = AsFillTool(tool);
    if (!t || !section)
        return 1;
    const cWString s(section, cWString::eDefault);
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Gap", cPrintf(L"%d", t->Gap));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Expand", cPrintf(L"%d", t->Expand));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Range", cPrintf(L"%d", t->Range));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"AutoPickColor", cPrintf(L"%d", int(t->AutoPickColor)));
    // The key is FloodMode while the field is MatchMode. FillLoad reads the same keys, so a
    // renamed key must change in both or the saved value is lost.
    nToolHooks::SaveConfigPrefsString(prefs, s, L"FloodMode", cPrintf(L"%d", t->MatchMode));
    SaveOpacityLISTSection(prefs, section, t->OpacityMapping);
    return 1;
}

// The key's integer, the current value when missing or unreadable, kept to lo .. hi.
int LoadInt(cConfigPrefs* prefs, const cWString& section, const wchar_t* key, int current, int lo, int hi)
{
    char buffer[64];
    if (nToolHooks::LoadConfigPrefsString(prefs, section, key, buffer, L"", sizeof buffer) < 1)
        return current;
    char const* end = nullptr;
    const int v = TextInt(buffer, &end);
    // No number could be read, so the current value stays. A number out of range is not refused
    // but clamped: with lo 0, "-5" loads as 0.
    if (end == buffer)
        return current;
    return std::clamp(v, lo, hi);
}

int FillLoad(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    fill16Tool* t = AsFillTool(tool);
    if (!t || !section)
        return 0;
    const cWString s(section, cWString::eDefault);
    t->Gap = LoadInt(prefs, s, L"Gap", t->Gap, 0, kFillGapMax);
    t->Expand = LoadInt(prefs, s, L"Expand", t->Expand, -kFillExpandMax, kFillExpandMax);
    t->Range = LoadInt(prefs, s, L"Range", t->Range, 0, kFillRangeMax);
    // The wide limits let any nonzero number count as on; 2 is stored as 1.
    t->AutoPickColor = LoadInt(prefs, s, L"AutoPickColor", t->AutoPickColor, -0x7fffffff, 0x7fffffff) != 0;
    t->MatchMode = LoadInt(prefs, s, L"FloodMode", t->MatchMode, 0, kFillMatchModeMax);
    LoadOpacityLISTSection(prefs, section, t->OpacityMapping);
    MakeModePop(t);
    return 1;
}

// The draw-mode tables for the tool's state, without notices (a new record is
// not the current tool yet).
void SetModeTables(fill16Tool* tool)
{
    // Gradient and brush mapping bring their own colours and use the RGBA draw modes. Otherwise
    // ModePopup is null and ModeKeywords keeps its earlier value.
    if (tool->UseGradient == 1 || BWR_active == 1) {
        tool->ModePopup = GetDefaultRGBAModePopup();
        tool->ModeKeywords = GetDefaultRGBAModePopupI18N();
    } else {
        tool->ModePopup = nullptr;
    }
}

fill16Tool* NewFill(char const* name)
{
    void* memory = std::calloc(1, sizeof(fill16Tool));
    if (!memory)
        return nullptr;
    fill16Tool* t = new (memory) fill16Tool{};
    // Runs before the assignments below, so the fill tool's own values replace the general
    // defaults.
    FillDefaultTool(t);
    t->Name = ToolStrDup(name ? name : "");
    t->Opacity = 100.0;
    t->Smooth = 0.0;
    t->AntiAlias = 1;
    t->Range = 25;
    t->FloodSource = kFloodSrcImage;
    t->DeleteTool = FillDelete;
    t->Edit = OpenFillTool;
    t->SaveParam = FillSave;
    t->LoadParam = FillLoad;
    t->ToolCMD = FillToolCMD;
    t->Duplicate = [](NewTool* source) -> NewTool* {
        fill16Tool* s = AsFillTool(source);
        if (!s)
            return nullptr;
        // Starting from a fresh record gives the copy its own name and opacity list, so either
        // tool can be deleted without harming the other.
        fill16Tool* c = NewFill(s->Name);
        if (!c)
            return nullptr;
        c->DrawMode = s->DrawMode;
        c->Opacity = s->Opacity;
        c->Smooth = s->Smooth;
        c->FloodKind = s->FloodKind;
        c->Gap = s->Gap;
        c->Expand = s->Expand;
        c->Range = s->Range;
        c->MatchMode = s->MatchMode;
        c->FloodSource = s->FloodSource;
        c->AutoPickColor = s->AutoPickColor;
        c->MapOpacity = s->MapOpacity;
        c->AntiAlias = s->AntiAlias;
        // The fresh list is freed only once the duplicate exists; if copying fails, the new tool
        // keeps its default list instead of ending up with none.
        if (OpacityLIST* copy = DuplicateOpacityLIST(s->OpacityMapping)) {
            FreeOpacityLIST(c->OpacityMapping);
            c->OpacityMapping = copy;
        }
        // NewFill built the table for an opacity of 100, so it must be rebuilt for the copied
        // value.
        FillRebuildOpacityTable(c);
        SetModeTables(c);
        return c;
    };
    t->IncreaseTool = FillNothing;
    t->DecreaseTool = FillNothing;
    t->Blend = FillBlend;
    t->Preview = FillPreview;
    t->Down = FillDown;
    t->Up = FillUp;
    t->Dry = FillDry;
    t->Dot = FillDot; // floods only when asked to (code 2), never along a line
    t->Reach = ReachNothing;
    t->Ellipse = FillEllipse;
    t->PolyFill = FillPolyFill;
    FillRebuildOpacityTable(t);
    t->OpacityMapping = CreateOpacityLIST(t->Name);
    SetModeTables(t);
    return t;
}

} // namespace

fill16Tool* AsFillTool(NewTool* tool)
{
    // DeleteTool serves as the type mark. A fill record whose DeleteTool is replaced would no
    // longer be recognised, and the functions that rely on this check would ignore it.
    return tool && tool->DeleteTool == FillDelete ? static_cast<fill16Tool*>(tool) : nullptr;
}

NewTool* GetFillbrush16Tool()
{
    return NewFill(GetLocalString(24000));
}

void ToolFillSetFloodMode(NewTool* tool, int kind)
{
    // A nonzero kind makes OpenFillTool show the flood rows; a panel that is already open is not
    // rebuilt.
    if (fill16Tool* t = AsFillTool(tool))
        t->FloodKind = kind;
}

void FillingBrush_SetStampMode(NewTool* tool, int mode)
{
    if (AsFillTool(tool) && mode == 1 && tool->ToolCMD)
        tool->ToolCMD(tool, "map_fill off", nullptr, 0);
}

void MakeModePop(fill16Tool* tool)
{
    if (!tool)
        return;
    ToolDry(65546);
    SetModeTables(tool);
    ToolDry(10);
}

void SetDefaultVector(cPointDevice* a, cPointDevice* b)
{
    // A null pointer leaves that end as it was, so one end can be moved alone.
    if (a)
        PDevL0 = *a;
    if (b)
        PDevL1 = *b;
}

void GetDefaultVector(cPointDevice* a, cPointDevice* b)
{
    if (a)
        *a = PDevL0;
    if (b)
        *b = PDevL1;
}

int GetToolFillMode(ToolContext* ctx, cPointDevice* press)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!t)
        return 0;
    if (t->UseGradient == 0) {
        if (!t->MapOpacity)
            return 0;
        // The horizontal mapping is looked at first and wins when both apply: horizontal 4 with
        // vertical 3 returns 2.
        for (int mode : {GetOpacityMappingH(), GetOpacityMappingV()}) {
            if (mode == 3)
                return 1;
            if (mode == 4)
                return 2;
        }
        return 0;
    }
    if (press && (press->Buttons & 2))
        return 0;
    switch (CurrentRange) {
    case 0:
    case 2:
    case 4: return 1;
    case 1: return 2;
    case 3: return 3;
    default: return 0;
    }
}

unsigned char GetToolFillAutoPickMode(ToolContext* ctx)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    return t ? t->AutoPickColor : 0;
}

void FillRebuildOpacityTable(fill16Tool* tool)
{
    if (!tool)
        return;
    for (int i = 0; i < 256; ++i)
        tool->OpacityTable[i] = static_cast<unsigned char>(int(i * tool->Opacity * 0.01));
}

void TraceGradient(ToolContext* ctx)
{
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!FillReq || !t)
        return;
    // With the gradient off or missing, the bar in the panel is emptied, so it does not go on
    // showing an old gradient.
    if (t->UseGradient == 0 || !ctx->GradientColor) {
        AIChangeButtonImage(FillReq, 16, nullptr, 4);
        return;
    }
    RGBABlock* b = AllocBlock(165, 20);
    if (!b)
        return;
    for (int p = 0; p < 165; ++p)
        b->pixels[p] = ctx->GradientColor[256 * p / 165];
    for (int r = 1; r < 20; ++r)
        std::memcpy(b->pixels + std::size_t(r) * 165, b->pixels, sizeof(Pixel) * 165);
    AIChangeButtonImage(FillReq, 16, b, 4);
}
