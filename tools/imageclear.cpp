/*
 * Clears the image to a colour, or fades it towards zero under a mask or inside a shape. The
 * ApplySeq functions put their parameters in a ClearOp on the stack and hand its FilterFonc to
 * ApplyFilter16, whose callback finds the ClearOp again from that pointer. ApplySeqClear takes
 * this route only with Preserve or a stencil, and otherwise fills directly inside an undo stack.
 * Mask clearing reads ctx->StrokeMask, which a feathered shape clear builds once, uses and then
 * empties.
 */
#include "tools/imageclear.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "project/himage.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "raster/gaussblurrect.h"
#include "raster/maskblock.h"
#include "raster/polyfill.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "tools/applyfilter.h"
#include "tools/custombrush/factories.h"
#include "tools/newtool.h"
#include "tools/previewrefresh.h"
#include "tools/stencil.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

struct ClearOp {
    // Must stay the first member: Of casts a pointer to it back to the whole ClearOp.
    FilterFonc op;
    Pixel colour = 0;
    PolyFill* filler = nullptr;
    double* row = nullptr;
    // Set at the first feathered call, so that later calls with the same ClearOp reuse the mask
    // and do not blur it again.
    int maskMade = 0;
    FShape* shape = nullptr;
    double feather = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

ClearOp* Of(FilterFonc* op)
{
    return reinterpret_cast<ClearOp*>(op);
}

void Changed(ToolContext* ctx, int x, int y, int w, int h)
{
    if (ctx->SetChangeCB)
        ctx->SetChangeCB(ctx, x, y, w, h);
}

int ExecApply(FilterFonc* op, int, int)
{
    ToolContext* ctx = op->context;
    if (ctx->Image)
        ctx->Image->Fill(Of(op)->colour);
    Changed(ctx, 0, 0, ctx->Width, ctx->Height);
    return 1;
}

// Each byte times (65535 - m) / 65535 in steps of 1/256 where the mask is set.
void ClearByMask(ToolContext* ctx, int x0, int y0, int w, int h)
{
    const MaskBlock* m = ctx->StrokeMask;
    RGBABlock* img = ctx->Image;
    // The mask is indexed with image coordinates, so one of another size is not used at all.
    if (!m || !img || m->width != img->width || m->height != img->height)
        return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    w = std::min(w, img->width - x0), h = std::min(h, img->height - y0);
    for (int y = y0; y < y0 + h; ++y) {
        const std::uint16_t* ms = m->samples + std::size_t(y) * m->width;
        Pixel* px = img->pixels + std::size_t(y) * img->width;
        for (int x = x0; x < x0 + w; ++x) {
            if (!ms[x])
                continue;
            // A full mask of 65535 gives f = 0 and clears the pixel. A mask of 32768 gives f =
            // 127, which turns a byte of 200 into 200 * 127 / 256 = 99. All four bytes are scaled,
            // alpha included.
            const unsigned f = unsigned(float(65535 - ms[x]) * 0.0039063096f);
            Pixel p = px[x], out = 0;
            for (int s = 0; s < 32; s += 8)
                out |= Pixel((((p >> s) & 0xffu) * f) >> 8) << s;
            px[x] = out;
        }
    }
}

int ExecApplyClearMask(FilterFonc* op, int, int)
{
    ClearOp* c = Of(op);
    ClearByMask(op->context, c->x, c->y, c->w, c->h);
    Changed(op->context, c->x, c->y, c->w, c->h);
    return 1;
}

// Without feather the coverage of each row fades the pixels directly; with feather the shape
// becomes a blurred mask first and ClearByMask does the rest.
int ExecApplyShape(FilterFonc* op, int, int)
{
    ClearOp* c = Of(op);
    ToolContext* ctx = op->context;
    RGBABlock* img = ctx->Image;
    if (!img)
        return 1;
    if (c->feather == 0) {
        for (int y = c->y; y < c->y + c->h; ++y) {
            if (!PolyFill::ScanLine(c->filler, y, 0, img->width, c->row))
                continue;
            Pixel* px = img->pixels + std::size_t(y) * img->width;
            for (int x = 0; x < img->width; ++x) {
                const double cov = c->row[x];
                if (cov == 0)
                    continue;
                // Coverage 1 gives f = 0. Coverage 0.25 gives f = 192, so a byte of 200 becomes
                // 150.
                const unsigned f = unsigned((1 - cov) * 256);
                Pixel p = px[x], out = 0;
                for (int s = 0; s < 32; s += 8)
                    out |= Pixel((((p >> s) & 0xffu) * f) >> 8) << s;
                px[x] = out;
            }
        }
    } else {
        if (!c->maskMade) {
            c->maskMade = 1;
            PolyFillMask16(ctx, c->shape, 1);
            if (ctx->StrokeMask) {
                GaussianBlurMaskPos(c->feather, c->feather, ctx->StrokeMask, c->x, c->y, c->w, c->h);
                FeatherMaskIn(ctx->StrokeMask, c->x, c->y, c->w, c->h);
            }
        }
        ClearByMask(ctx, c->x, c->y, c->w, c->h);
    }
    Changed(ctx, c->x, c->y, c->w, c->h);
    return 1;
}

} // namespace

void ApplyImageClearFast(ToolContext* ctx, Pixel colour)
{
    if (ctx->Tool && ctx->Tool->Dry)
        ctx->Tool->Dry(ctx, 0);
    if (ctx->Image)
        ctx->Image->Fill(colour);
    // Comes after the fill because it blends the image as just cleared.
    BlendCurrentImageWithStencil();
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, 0, 0, ctx->Width, ctx->Height);
}

// Adds the display and preview refresh that the fast form leaves to its caller.
void ApplyImageClear(ToolContext* ctx, Pixel colour)
{
    ApplyImageClearFast(ctx, colour);
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshArea(0, 0, ctx->Width, ctx->Height, 0);
    PreviewRefresh(0, 0, ctx->Width, ctx->Height);
}

void ApplySeqClear(Pixel colour)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mCurrentLayer || !project->mCurrentLayer->Usable())
        return;
    ToolContext* ctx = &HImage.ToolCtx;
    if (ctx->Preserve || ctx->Stencil) {
        ClearOp c;
        c.op.name = GetLocalString(24904);
        c.op.title = GetLocalString(24905);
        c.op.apply = ExecApply;
        c.colour = colour;
        ApplyFilter16(&c.op);
    } else {
        // From here to ULCloseStack there must be no early return, or the undo stack stays open.
        ULOpenStack();
        ToolDry(0);
        if (ctx->Image)
            ctx->Image->Fill(colour);
        Changed(ctx, 0, 0, ctx->Width, ctx->Height);
        int first = 0, last = 0;
        // With images selected, the cleared current image is copied over the range instead of
        // clearing each one.
        if (nProjectHooks::LPGetImageSelection(3, &first, &last)) {
            PUCopyCurrentImageToSelection(first, last);
        } else {
            ToolDry(0);
            project->RefreshDisplay();
        }
        ULCloseStack("Clear");
    }
    PreviewRefresh(0, 0, ctx->Width, ctx->Height);
}

void ApplySeqClearMask(ToolContext* ctx)
{
    ClearOp c;
    c.op.name = GetLocalString(24906);
    c.op.title = GetLocalString(24907);
    c.op.apply = ExecApplyClearMask;
    // x and y keep their default of 0, so the area is the whole image and the mask alone decides
    // what is cleared.
    c.w = ctx->Width, c.h = ctx->Height;
    ApplyFilter16(&c.op);
}

void ApplySeqClearShape(Pixel colour, FShape* shape, ToolContext* ctx, int feather)
{
    double x0, y0, x1, y1;
    if (!shape || !FShapeCalcBox(shape, &x0, &y0, &x1, &y1))
        return;
    if (x1 < 0 || y1 < 0 || x0 >= ctx->Width || y0 >= ctx->Height)
        return;
    // The box grows by the feather, is rounded outwards and is clipped to the image. Edges at 10.2
    // and 20.7 with feather 5 give 5 and 26, so a width of 22, both end pixels included.
    x0 = std::max(0.0, std::floor(x0 - feather));
    y0 = std::max(0.0, std::floor(y0 - feather));
    x1 = std::min(double(ctx->Width - 1), std::ceil(x1 + feather));
    y1 = std::min(double(ctx->Height - 1), std::ceil(y1 + feather));
    ClearOp c;
    c.x = int(x0), c.y = int(y0), c.w = int(x1 - x0) + 1, c.h = int(y1 - y0) + 1;
    if (feather == 0) {
        c.filler = PFNewPolyFill(ctx->Height, 0);
        // ScanLine fills one entry for each image column, so the images cleared must not be wider
        // than ctx->Width.
        c.row = new (std::nothrow) double[std::size_t(std::max(ctx->Width, 1))];
        if (!c.filler || !c.row) {
            // Either allocation may have failed, so both are released before giving up.
            PolyFill::Free(c.filler);
            delete[] c.row;
            return;
        }
        PolyFill::AddShape(c.filler, shape);
    }
    c.op.name = GetLocalString(24906);
    c.op.title = GetLocalString(24907);
    c.op.apply = ExecApplyShape;
    c.op.noRefresh = 1;
    c.colour = colour;
    c.shape = shape;
    c.feather = feather;
    ApplyFilter16(&c.op);
    if (feather != 0) {
        // The callbacks need the mask until ApplyFilter16 returns; it is emptied afterwards so
        // that the shape does not stay in the stroke mask.
        if (ctx->StrokeMask && ctx->StrokeMask->clear)
            ctx->StrokeMask->clear(ctx->StrokeMask, 0);
    } else {
        // Released only now because the callback reads both. The shape still belongs to the
        // caller.
        delete[] c.row;
        PolyFill::Free(c.filler);
    }
}
