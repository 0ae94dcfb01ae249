/*
 * Turns the area of a selection, a flood region or a closed shape into a custom brush. Each form
 * writes its coverage into the page's StrokeMask and passes a rectangle of it to Finish, which
 * fills the brush from the page pixels under the mask and, for a cut, clears what was taken.
 * Settings are read at the start, because Finish later changes the current tool. StrokeMask is
 * shared working space and is emptied before the new brush becomes current. The page image is also
 * overwritten while several images are gathered, then copied back from UndoImage.
 */
#include "tools/custombrush/brushcut.h"

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "project/selection.h"
#include "raster/blockcopy.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/field.h"
#include "raster/floodfill.h"
#include "raster/floodmask.h"
#include "raster/gaussblurrect.h"
#include "raster/maskblock.h"
#include "raster/maskcopy.h"
#include "raster/pointdevice.h"
#include "raster/polyfill.h"
#include "raster/rgbablock.h"
#include "raster/shape.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/cuttool.h"
#include "tools/custombrush/rowjob.h"
#include "tools/floodmask.h"
#include "tools/imageclear.h"
#include "tools/selection.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

RGBABlock* (*gBrushCutAlloc)(int w, int h) = AllocBlock;

namespace {

// The cut settings, read from the current tool at the start of a cut.
struct Settings {
    int smooth = 0, aaliasing = 1, keep = 0, gap = 0, expand = 0, range = 25, floodMode = 0;
};

// Keeps the defaults of Settings, with keep taken from sgKeep, when the current tool is not a cut
// tool. Radii and range are clamped here, so later steps use them unchecked: a Smooth of 140
// becomes 100, a Gap of -2 becomes 0.
Settings ReadSettings(ToolContext* ctx)
{
    Settings s;
    s.keep = sgKeep;
    if (Cutbrush16Tool* t = AsCutTool(ctx->Tool)) {
        s.smooth = std::clamp(t->Smooth, 0, 100);
        s.aaliasing = t->Aaliasing;
        s.keep = t->Keep;
        s.gap = std::clamp(t->Gap, 0, 10);
        s.expand = std::clamp(t->Expand, -50, 50);
        s.range = std::clamp(t->Range, 0, 255);
        s.floodMode = t->FloodMode;
    }
    return s;
}

// Image and mask must have exactly the page's width, but may have more rows than the page, never
// fewer. Everything that indexes rows by page coordinates relies on this test.
bool Ready(ToolContext const* ctx)
{
    return ctx && ctx->Width >= 1 && ctx->Height >= 1 && ctx->Image && ctx->Image->pixels &&
           ctx->Image->width == ctx->Width && ctx->Image->height >= ctx->Height && ctx->StrokeMask &&
           ctx->StrokeMask->samples && ctx->StrokeMask->width == ctx->Width && ctx->StrokeMask->height >= ctx->Height;
}

cMultiProject* Project(ToolContext* ctx)
{
    return ctx->Project ? ctx->Project : cMultiProject::Current();
}

// Both ends are inclusive, so first == last means one image. selected stays false when the range
// is merely the current frame, or frame 0 without a project.
struct ImageRange {
    int first = 0, last = 0;
    bool selected = false;
};

ImageRange Range(ToolContext* ctx)
{
    ImageRange r;
    if (nProjectHooks::LPGetImageSelection(0, &r.first, &r.last) && r.first <= r.last) {
        r.selected = true;
        return r;
    }
    cMultiProject* p = Project(ctx);
    r.first = r.last = p ? p->CurrentFrame() : 0;
    return r;
}

// The field being painted: 0 whole frames, else the field whose rows may be painted.
int FieldPosition(ToolContext const* ctx)
{
    return ctx->LineProtect ? ctx->LineProtectOther : 0;
}

// Tells whether asking about several images makes sense. Selected images 3 to 7 qualify; a single
// selected image qualifies only while a field is painted, as it can still give two brush images.
// Copying a selection (selectCopy) leaves that second case out.
bool Offered(ToolContext const* ctx, ImageRange const& r, bool selectCopy)
{
    if (!r.selected)
        return false;
    return r.first != r.last || (!selectCopy && FieldPosition(ctx) != 0);
}

bool AskMulti()
{
    return HDemande(GetLocalString(23743), GetLocalString(1001), GetLocalString(1002));
}

void Dry(ToolContext* ctx)
{
    if (ctx->Tool && ctx->Tool->Dry)
        ctx->Tool->Dry(ctx, 0);
}

// The refusal of a brush of w x h that memory cannot take: the bytes asked and those free.
void WarnBrushRefused(int w, int h)
{
    WarnMemoryRefused(BlockBytes(w, h), w, h);
}

// Warns by itself on failure, so callers just return 0. The size must be final here, since
// cb_GetAnimFromMask refuses a brush image of any other size.
cb_ImageAnim* NewBrush(ToolContext* ctx, int w, int h, bool multi)
{
    cb_ImageAnim* brush = cb_NewAnim(w, h, ctx->Aspect, multi ? 1 : 0);
    if (!brush)
        WarnBrushRefused(w, h);
    return brush;
}

// Sets the page mask to 0 over the rectangle, clipped to the page.
void ClearMask(ToolContext* ctx, int x, int y, int w, int h)
{
    MaskBlock* m = ctx->StrokeMask;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->Width), y1 = std::min(y + h, ctx->Height);
    if (x1 <= x0)
        return;
    for (int row = y0; row < y1; ++row)
        std::fill(m->rows[row] + x0, m->rows[row] + x1, std::uint16_t(0));
}

// Scales the page mask by the selection where the stencil is on.
void StencilLimit(ToolContext* ctx, int x, int y, int w, int h)
{
    // The rectangle must already lie inside the page: unlike ClearMask, this function does not
    // clip it.
    if (!ctx->Stencil)
        return;
    SelectionMask* s = GetSelectionMask();
    ByteBlock const* sel = s ? s->mask : nullptr;
    if (!sel || !sel->samples || sel->width != ctx->Width || sel->height < ctx->Height)
        return;
    MaskBlock* m = ctx->StrokeMask;
    RunRows(y, y + h - 1, [=](int first, int last) {
        for (int row = first; row <= last; ++row) {
            std::uint16_t* mr = m->rows[row];
            std::uint8_t const* sr = sel->samples + std::size_t(row) * std::size_t(sel->width);
            for (int c = x; c < x + w; ++c)
                if (mr[c]) {
                    // Rounded division by 255 without a divide. Coverage 65535 under a selection
                    // value of 128 gives 32896. Under 255 it gives 65534, not 65535, which
                    // MaskInto still treats as full because it keeps just the upper 8 bits, 255.
                    const unsigned t = unsigned(mr[c]) * sr[c] + 128;
                    mr[c] = std::uint16_t((t + (t >> 8)) >> 8);
                }
        }
    });
}

// Grows the rectangle by n on every side, within the page.
void Grow(int& x, int& y, int& w, int& h, int n, int W, int H)
{
    const int x0 = std::max(0, x - n), y0 = std::max(0, y - n);
    // These are the last column and row, not one past them. With x = 2, w = 5 and n = 4 on a wide
    // page, the columns run from 0 to 10, so w becomes 11.
    const int x1 = std::min(x + w - 1 + n, W - 1), y1 = std::min(y + h - 1 + n, H - 1);
    x = x0, y = y0, w = x1 - x0 + 1, h = y1 - y0 + 1;
}

// The brush image from src (its rectangle at sx, sy) under the page mask at (x, y).
void MaskInto(RGBABlock* brush, RGBABlock const* src, int sx, int sy, MaskBlock const* mask, int x, int y)
{
    const int w = brush->width;
    RunRows(0, brush->height - 1, [=](int first, int last) {
        for (int r = first; r <= last; ++r) {
            Pixel const* s = src->rows[sy + r] + sx;
            std::uint16_t const* m = mask->rows[y + r] + x;
            Pixel* d = brush->rows[r];
            for (int c = 0; c < w; ++c) {
                const unsigned mv = m[c];
                const Pixel p = s[c];
                if (mv == 0 || p == 0) {
                    d[c] = 0;
                } else if (mv == 65535) {
                    d[c] = p;
                } else {
                    // The upper 8 bits of the coverage scale all four bytes of the pixel alike.
                    // Coverage 32896 gives k = 128, and a byte of 200 becomes 100.
                    const unsigned k = mv >> 8;
                    Pixel out = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        const unsigned t = k * ((p >> shift) & 0xffu) + 128;
                        out |= Pixel((t + (t >> 8)) >> 8) << shift;
                    }
                    d[c] = out;
                }
            }
        }
    });
}

// Image f of the current layer into the block; false when the layer has none there.
bool LoadLayerImage(cMultiProject* p, RGBABlock* block, int f)
{
    cLayer* layer = p ? p->mCurrentLayer : nullptr;
    if (!layer || !layer->Contains(f))
        return false;
    return layer->Edit(block, f) == 1;
}

// How a cut clears what it took: under the page mask over the selected images,
// or inside the shape.
enum class Clear { None, Mask, Shape };

// What every form ends with once the coverage is in the page mask: the brush
// filled, the taken area cleared (cut forms), the mask emptied, the custom
// brush tool made current with the brush, and the source optimised. When the
// brush cannot be filled the current brush stays and nothing is cleared.
int Finish(ToolContext* ctx, cb_ImageAnim* brush, int x, int y, int w, int h, bool multi, Settings const& s,
           Clear clear, FShape* shape)
{
    // On failure this function still owns the brush, so it empties the mask and frees the brush
    // before the tool or the page has been touched.
    if (!cb_GetAnimFromMask(ctx, brush, x, y, w, h, multi ? 1 : 0)) {
        ClearMask(ctx, x, y, w, h);
        cb_FreeAnim(brush);
        WarnBrushRefused(w, h);
        return 0;
    }
    // Has to run before the mask is emptied below, because the mask tells which pixels to clear.
    if (clear == Clear::Mask)
        ApplySeqClearMask(ctx);
    ClearMask(ctx, x - 1, y - 1, w + 2, h + 2);
    SetDefaultCurrentTools();
    // The cut tool may no longer be current after this, which is why keep and smooth come from the
    // copy in s.
    ChangeToolType(5, 0);
    CustomBrush16SetAnim(ctx, brush, s.keep);
    // This clear works from the shape and the smoothing radius instead of the page mask, so it can
    // follow the emptying of the mask.
    if (clear == Clear::Shape)
        ApplySeqClearShape(0, shape, ctx, s.smooth);
    if (sgOptimize == 1)
        CB_OptimizeSourceBrush();
    return 1;
}

int FromSelection(ToolContext* ctx, SelectionMask* selection, bool cut)
{
    if (!Ready(ctx) || !selection || !selection->mask || !selection->mask->samples ||
        selection->mask->width != ctx->Width || selection->mask->height < ctx->Height)
        return 0;
    const Settings s = ReadSettings(ctx);
    const ImageRange range = Range(ctx);
    Dry(ctx);
    int x = 0, y = 0, w = 0, h = 0;
    if (!sm_getzone(selection, &x, &y, &w, &h) || w < 1 || h < 1)
        return 0;
    // Clips the selection's zone to the page. A zone with x = -5 and w = 20 becomes x = 0 and w =
    // 15.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, ctx->Width), y1 = std::min(y + h, ctx->Height);
    if (x1 <= x0 || y1 <= y0)
        return 0;
    x = x0, y = y0, w = x1 - x0, h = y1 - y0;
    const bool multi = Offered(ctx, range, !cut) && AskMulti();
    // The clear follows the selection's mask, so that nothing outside the
    // selection is lost even while the stencil is off.
    const Clear clear = cut ? Clear::Mask : Clear::None;
    // Skipped when several images are taken, since cb_GetAnimFromMask reads the image selection
    // again later on.
    if (cut && !multi)
        ASelectNew(0);
    cb_ImageAnim* brush = NewBrush(ctx, w, h, multi);
    if (!brush)
        return 0;
    // The mask is written only after the brush exists, so a refused allocation leaves nothing to
    // undo. Smoothing and the stencil limit are not applied in this form.
    HCopyByteBlockToMaskBlock(selection->mask, x, y, ctx->StrokeMask, x, y, w, h);
    return Finish(ctx, brush, x, y, w, h, multi, s, clear, nullptr);
}

int FromFlood(ToolContext* ctx, cPointDevice* dev, bool cut)
{
    cBusyPointer busy;
    if (!Ready(ctx) || !dev)
        return 0;
    const Settings s = ReadSettings(ctx);
    const ImageRange range = Range(ctx);
    Dry(ctx);
    // Written as negated comparisons so that a NaN coordinate is refused too. The test also keeps
    // the int conversions below within the page.
    if (!(dev->X >= 0) || !(dev->Y >= 0) || !(dev->X < ctx->Width) || !(dev->Y < ctx->Height))
        return 0;
    int x, y, w, h;
    if (CutFloodRegion(ctx, s.range, s.floodMode, s.gap, s.expand, int(dev->X), int(dev->Y), &x, &y, &w, &h) != 1)
        return 0;
    if (s.smooth) {
        // The blur spreads coverage outwards by up to its radius, so the rectangle grows first;
        // otherwise the brush would lose its soft edge.
        Grow(x, y, w, h, s.smooth, ctx->Width, ctx->Height);
        GaussianBlurMaskPosMode(s.smooth, s.smooth, ctx->StrokeMask, x, y, w, h, 1);
    }
    // Comes after the blur, so that the softened edge cannot reach beyond the selection again.
    StencilLimit(ctx, x, y, w, h);
    const bool multi = Offered(ctx, range, false) && AskMulti();
    if (cut && !multi)
        ASelectNew(0);
    cb_ImageAnim* brush = NewBrush(ctx, w, h, multi);
    // Unlike the other two forms, the mask is already filled at this point and must be emptied
    // before giving up.
    if (!brush) {
        ClearMask(ctx, x, y, w, h);
        return 0;
    }
    return Finish(ctx, brush, x, y, w, h, multi, s, cut ? Clear::Mask : Clear::None, nullptr);
}

int FromShape(ToolContext* ctx, FShape* shape, int ask, bool cut)
{
    if (!Ready(ctx) || !shape)
        return 0;
    const Settings s = ReadSettings(ctx);
    const ImageRange range = Range(ctx);
    double bx0, by0, bx1, by1;
    if (!FShapeCalcBox(shape, &bx0, &by0, &bx1, &by1))
        return 0;
    // Whole pixels are formed while still in double, and NaN or off-page boxes are refused, so
    // huge coordinates never reach an int conversion. A box from 10.2 to 19.9 becomes 10 to 19,
    // which makes w = 10.
    bx0 = std::floor(bx0), by0 = std::floor(by0), bx1 = std::floor(bx1), by1 = std::floor(by1);
    if (!(bx1 >= 0) || !(by1 >= 0) || !(bx0 < ctx->Width) || !(by0 < ctx->Height))
        return 0;
    bx0 = std::max(bx0, 0.0), by0 = std::max(by0, 0.0);
    bx1 = std::min(bx1, double(ctx->Width - 1)), by1 = std::min(by1, double(ctx->Height - 1));
    if (bx1 < bx0 || by1 < by0)
        return 0;
    Dry(ctx);
    const int x = int(bx0), y = int(by0), w = int(bx1 - bx0 + 1), h = int(by1 - by0 + 1);
    // A caller that passes neither -1 nor 0 skips the question. Without an image selection, Range
    // then still gives just the current frame.
    const bool multi = ask == -1 ? Offered(ctx, range, false) && AskMulti() : ask != 0;
    if (cut && !multi)
        ASelectNew(0);
    cb_ImageAnim* brush = NewBrush(ctx, w, h, multi);
    if (!brush)
        return 0;
    PolyFillMask16(ctx, shape, s.aaliasing);
    if (s.smooth) {
        cBusyPointer busy;
        GaussianBlurMaskPos(s.smooth, s.smooth, ctx->StrokeMask, x, y, w, h);
        // Pulls the blurred edge back inside the outline, which is why the rectangle is not grown
        // here as it is for a flood.
        FeatherMaskIn(ctx->StrokeMask, x, y, w, h);
    }
    StencilLimit(ctx, x, y, w, h);
    return Finish(ctx, brush, x, y, w, h, multi, s, cut ? Clear::Shape : Clear::None, shape);
}

} // namespace

int Custombrush16CutSelect(ToolContext* ctx, SelectionMask* selection) { return FromSelection(ctx, selection, true); }
int Custombrush16CopySelect(ToolContext* ctx, SelectionMask* selection) { return FromSelection(ctx, selection, false); }
int Custombrush16CutFlood(ToolContext* ctx, cPointDevice* device) { return FromFlood(ctx, device, true); }
int Custombrush16CopyFlood(ToolContext* ctx, cPointDevice* device) { return FromFlood(ctx, device, false); }
int Custombrush16CutShape(ToolContext* ctx, FShape* shape, int multi) { return FromShape(ctx, shape, multi, true); }
int Custombrush16CopyShape(ToolContext* ctx, FShape* shape, int multi) { return FromShape(ctx, shape, multi, false); }

int CutFloodRegion(ToolContext* ctx, int range, int mode, int gap, int expand, int sx, int sy, int* x, int* y,
                   int* w, int* h)
{
    if (!Ready(ctx) || sx < 0 || sy < 0 || sx >= ctx->Width || sy >= ctx->Height)
        return 0;
    // Colour matches go into a mask of their own, so that the flood can read them while it writes
    // the region to StrokeMask.
    std::unique_ptr<MaskBlock, void (*)(MaskBlock*)> flood(AllocMaskBlock(ctx->Width, ctx->Height), FreeMaskBlock);
    if (!flood || !flood->samples)
        return -1;
    const Pixel seed = ctx->Image->rows[sy][sx];
    FillFloodMask(ctx, flood.get(), seed, range, mode);
    if (gap > 0)
        DilateFloodMask(flood.get(), 1.0, gap, gap, 0, 0, ctx->Width, ctx->Height, 0);
    const FloodRect r = Flood(flood.get(), ctx->StrokeMask, sx, sy);
    if (r.width < 1 || r.height < 1)
        return 0;
    int rx = r.x, ry = r.y, rw = r.width, rh = r.height;
    // Closing gaps narrows the area open to the flood by gap, so that amount is added back. Gap 3
    // with expand 0 grows the region by 3; gap 3 with expand -5 shrinks it by 2.
    const int n = gap + expand;
    if (n < 0) {
        ErodeFloodMask(ctx->StrokeMask, 1.0, -n, -n, rx, ry, rw, rh);
    } else if (n > 0) {
        // The rectangle is enlarged first so that the dilation has room to write. After an erosion
        // it keeps its size and may have empty borders.
        Grow(rx, ry, rw, rh, n, ctx->Width, ctx->Height);
        DilateFloodMask(ctx->StrokeMask, 1.0, n, n, rx, ry, rw, rh, 65535);
    }
    *x = rx, *y = ry, *w = rw, *h = rh;
    return 1;
}

int cb_GetAnimFromMask(ToolContext* ctx, cb_ImageAnim* brush, int x, int y, int w, int h, int multi)
{
    cBusyPointer busy;
    // Nothing is clipped here: a rectangle reaching one pixel past the page is refused, as
    // MaskInto reads rows and columns directly.
    if (!brush || !Ready(ctx) || w < 1 || h < 1 || x < 0 || y < 0 || x + w > ctx->Width || y + h > ctx->Height)
        return 0;
    cMultiProject* p = Project(ctx);
    ImageRange range;
    if (multi)
        range = Range(ctx);
    else
        range.first = range.last = p ? p->CurrentFrame() : 0;
    if (!brush->Image) {
        brush->Image = gBrushCutAlloc(w, h);
        if (!brush->Image)
            return 0;
    }
    RGBABlock* image = brush->Image;
    if (image->width != w || image->height != h)
        return 0;
    const int field = FieldPosition(ctx);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> temp(nullptr, rgbablock_free);
    if (field) {
        temp.reset(gBrushCutAlloc(w, h));
        if (!temp)
            return 0;
    }
    const int count = range.last - range.first + 1;
    const bool gauge = count > 1;
    if (gauge)
        WorkOn(GetLocalString(23744));
    // The fields taken of each frame, in the brush's order.
    int fields[2] = {field, 0};
    int nFields = 1;
    if (field && multi) {
        // Several images with a field active give two brush images per frame. Order 1 takes field
        // 1 then 2, and order 2 takes 2 then 1. Without multi, just the painted field is taken.
        const int order = p ? p->mFieldOrder : 0;
        fields[0] = order == 1 ? 1 : order == 2 ? 2 : 0;
        fields[1] = fields[0] == 1 ? 2 : fields[0] == 2 ? 1 : 0;
        nFields = 2;
    }
    int result = 1;
    for (int i = range.first; i <= range.last; ++i) {
        // In display mode 1 the composite is built straight into the page image. Otherwise a
        // single image uses the page as it stands, while a range loads each frame over it; a frame
        // the layer lacks counts as empty.
        if (sgDisplayMode == 1 && p)
            nProjectHooks::DUMakeDisplayImageToBlock(ctx->Image, p, i, 0);
        else if (count > 1 && !LoadLayerImage(p, ctx->Image, i))
            ctx->Image->Clear();
        for (int k = 0; k < nFields; ++k) {
            if (!field) {
                MaskInto(image, ctx->Image, x, y, ctx->StrokeMask, x, y);
            } else {
                nField::Copy(ctx->Image, nField::eFieldPosition(fields[k]), x, y, temp.get(), nField::kFrame, 0, 0,
                             w, h);
                MaskInto(image, temp.get(), 0, 0, ctx->StrokeMask, x, y);
            }
            // A brush with an Anim stores each image as it is made, because the next pass
            // overwrites brush->Image. Without one, the result simply stays there.
            if (brush->Anim && !cb_PutImage(brush)) {
                result = 0;
                break;
            }
        }
        // A nonzero TraceWork ends the loop but leaves result at 1, so the images gathered so far
        // are kept.
        if (!result || (gauge && TraceWork(i - range.first, count)))
            break;
    }
    // The loop used the page image as working space in exactly these cases, so the page is put
    // back from UndoImage.
    if (sgDisplayMode == 1 || count > 1) {
        RGBABlock const* u = ctx->UndoImage;
        if (u && u->pixels && u->width == ctx->Width && u->height >= ctx->Height)
            HCopyBlock(u, 0, 0, ctx->Image, 0, 0, ctx->Width, ctx->Height);
        if (result)
            cb_GetImage(brush, 0);
    }
    if (gauge)
        WorkOff();
    return result;
}

void FeatherMaskIn(MaskBlock* mask, int x, int y, int w, int h)
{
    if (!mask || !mask->samples)
        return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, int(mask->width)), y1 = std::min(y + h, int(mask->height));
    if (x1 <= x0 || y1 <= y0)
        return;
    RunRows(y0, y1 - 1, [=](int first, int last) {
        for (int row = first; row <= last; ++row) {
            std::uint16_t* m = mask->rows[row];
            // Coverage up to 32767 becomes 0, 49151 becomes 32768 and 65535 stays full. The sum is
            // done in int, as doubling would overflow 16 bits.
            for (int col = x0; col < x1; ++col)
                m[col] = std::uint16_t(std::clamp(2 * int(m[col]) - 65534, 0, 65535));
        }
    });
}

// A box of 0, 0, 0, 0 is also what a block with its sole nonzero pixel at the top left gives, so
// it does not prove the block empty.
void ScanOptimizeCustomBrush(RGBABlock const* block, int* x0, int* y0, int* x1, int* y1)
{
    *x0 = *y0 = *x1 = *y1 = 0;
    if (!block || !block->pixels || block->height < 1 || block->width < 1)
        return;
    const int w = block->width, h = block->height;
    auto rowEmpty = [&](int y) {
        Pixel const* p = block->rows[y];
        return std::all_of(p, p + w, [](Pixel v) { return v == 0; });
    };
    int top = 0;
    while (top < h && rowEmpty(top))
        ++top;
    if (top == h)
        return;
    int bottom = h - 1;
    // Needs no test for running out of rows: row top is known to hold a pixel.
    while (bottom > top && rowEmpty(bottom))
        --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        Pixel const* p = block->rows[y];
        int l = 0;
        // Each row is searched just outside the columns already found. If the first row gives 3 to
        // 6 in a block 10 wide, the next one looks at columns 0 to 2 and 9 to 7. Empty rows in
        // between change nothing.
        while (l < left && p[l] == 0)
            ++l;
        left = std::min(left, l);
        int r = w - 1;
        while (r > right && p[r] == 0)
            --r;
        right = std::max(right, r);
    }
    *x0 = left, *y0 = top, *x1 = right, *y1 = bottom;
}
