/*
 * Runs the images of the source brush through one chain of blocks: scale or flip, border, opacity
 * mapping, then rotation or a plain copy into a new animation, with cropping as an optional second
 * pass. Sizes and memory are settled before the working blocks are made, and the tool's brush is
 * replaced near the end, so a refusal leaves the old one in use. ApplyChange reads its settings
 * from the tool; ApplyChangeCBrush stores new ones there first, and ApplyChangeOr puts the old
 * ones back on refusal. The icon and stamp images derived from the old brush are dropped with it.
 */
#include "tools/custombrush/applychange.h"

#include "blend/pixelmix.h"
#include "blend/toolcontext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "display/flipblock.h"
#include "project/packanim.h"
#include "raster/blockcopy.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/maskborder.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"
#include "raster/zoombrush.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/blockrotate.h"
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushmapping.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/brushtransform.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/rowjob.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// One deleter for the three block kinds, so the working blocks of ApplyChange are released on
// every early return.
struct ApcBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
    void operator()(ByteBlock* b) const { byteblock_free(b); }
    void operator()(MaskBlock* b) const { maskblock_free(b); }
};
using ApcImage = std::unique_ptr<RGBABlock, ApcBlockFree>;
using ApcBytes = std::unique_ptr<ByteBlock, ApcBlockFree>;
using ApcMask = std::unique_ptr<MaskBlock, ApcBlockFree>;

// Bytes of an owning block of w x h samples of the given size (two spare rows, the row table).
std::uint64_t ApcBlockBytes(std::int64_t w, std::int64_t h, std::uint64_t sample)
{
    // The operands are widened to 64 bits before multiplying, so a large brush cannot wrap the
    // sum. With 8-byte pointers, 100 x 50 samples of 4 bytes give 100 * 52 * 4 + 50 * 8 = 21200.
    return std::uint64_t(w) * std::uint64_t(h + 2) * sample + std::uint64_t(h) * sizeof(void*);
}

// Puts the colour behind every pixel of the block, rows over the processors.
void ApcBehind(Pixel colour, RGBABlock* b)
{
    // The last row given to RunRows is included, hence height - 1. Each row is mixed onto itself,
    // so the bands share no pixels.
    RunRows(0, b->height - 1, [b, colour](int first, int last) {
        for (int y = first; y <= last; ++y)
            AeroAlphaMixColor(colour, b->rows[y], b->rows[y], b->width, 1, 0, 0);
    });
}

// The crop box of the non-zero pixels of a block widened into (l, t, r, b).
void ApcWiden(RGBABlock const* block, int* l, int* t, int* r, int* b)
{
    // The corners are inclusive on all four sides; ApcCrop adds 1 to get the size. The box grows
    // over all images of an animation, so they are cropped alike and keep their positions relative
    // to one another.
    int x0, y0, x1, y1;
    ScanOptimizeCustomBrush(block, &x0, &y0, &x1, &y1);
    *l = std::min(*l, x0);
    *t = std::min(*t, y0);
    *r = std::max(*r, x1);
    *b = std::max(*b, y1);
}

// The progress gauge of an animated brush, closed on every way out.
class cApcGauge {
public:
    explicit cApcGauge(bool on) : mOn(on)
    {
        // Opened for an animation and left alone for a single image; the destructor tests the same
        // flag, so WorkOff is paired with WorkOn.
        if (mOn)
            WorkOn(GetLocalString(23630));
    }
    ~cApcGauge()
    {
        if (mOn)
            WorkOff();
    }
    // A copy would close the gauge a second time.
    cApcGauge(cApcGauge const&) = delete;
    cApcGauge& operator=(cApcGauge const&) = delete;
    // True when the user stopped.
    bool Trace(int position, int size) const { return mOn && TraceWork(position, size); }

private:
    bool mOn;
};

// The tool's own opacity curves installed while the brush is mapped.
class cApcCurves {
public:
    // The curves in force are noted before the tool's own are installed. With a null list nothing
    // is installed, and the destructor merely puts back what was there.
    explicit cApcCurves(OpacityLIST* own) : mPrevious(sgCurrentOpacity)
    {
        if (own)
            InstallOpacityLIST(own);
    }
    ~cApcCurves() { InstallOpacityLIST(mPrevious); }
    cApcCurves(cApcCurves const&) = delete;
    cApcCurves& operator=(cApcCurves const&) = delete;

private:
    OpacityLIST* mPrevious;
};

// Crop box and opaque backing of the images made (step after the image loop).
// False when the cropped brush or an image of it could not be made (warned).
bool ApcCrop(Custombrush16Tool* t, cb_ImageAnim*& made, int n, int images, int l, int top, int r, int b, Pixel penB,
             double aspect, cApcGauge const& gauge)
{
    // No image was made: nothing to crop.
    if (images == 0)
        return true;
    // The corners are inclusive, so columns 3 to 10 make a width of 8. Without the test above, the
    // untouched starting box (left = width, right = 0) would give a size of zero or less.
    const int cw = r - l + 1, ch = b - top + 1;
    const int count = cb_GetSizeAnim(made);
    // The box covers the whole image: no second animation is needed, and the opaque backing is
    // mixed into the images where they are.
    if (cw == made->Width && ch == made->Height) {
        if (!t->Opaque)
            return true;
        for (int i = 0; i < count; ++i) {
            RGBABlock* image = cb_GetImage(made, i);
            if (!image || !image->pixels)
                continue;
            ApcBehind(penB, image);
            // An animation needs the changed image written back to its place in the sequence; a
            // single image was changed directly.
            if (made->Anim && !made->Anim->PutImage(image, i, 0)) {
                WarnBrushMemory(made->Width, made->Height, BlockBytes(made->Width, made->Height));
                return false;
            }
            // The crop pass is the second half of the gauge: with 10 images it reports 10 to 19 of
            // 20, after 0 to 9 from the main loop.
            if (gauge.Trace(n + i, 2 * n))
                break;
        }
        return true;
    }
    cb_ImageAnim* cropped = cb_NewAnim(cw, ch, aspect, n > 1);
    RGBABlock* first = cropped ? cb_GetImage(cropped, -1) : nullptr;
    // On failure made is left as it was, and the caller frees it.
    if (!first || !first->pixels) {
        cb_FreeAnim(cropped);
        WarnBrushMemory(cw, ch, BlockBytes(cw, ch));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        RGBABlock* from = cb_GetImage(made, i);
        RGBABlock* into = cb_GetImage(cropped, -1);
        if (!from || !from->pixels || !into || !into->pixels)
            continue;
        // The box has the same size as the target, so the copy overwrites the whole working image
        // and nothing of the previous one remains.
        HCopyBlock(from, l, top, into, 0, 0, cw, ch);
        if (t->Opaque)
            ApcBehind(penB, into);
        cb_PutImage(cropped);
        if (gauge.Trace(n + i, 2 * n))
            break;
    }
    // made is a reference to the caller's pointer: the uncropped animation is freed here and the
    // caller goes on with the cropped one.
    cb_FreeAnim(made);
    made = cropped;
    return true;
}

} // namespace

// The brush is built into made, and cur follows the output of the latest stage while the source
// images are just read. The stages run in a fixed order because the border and mapping blocks have
// the unrotated size W2 x H2, and rotation then writes into the rw x rh target.
bool ApplyChange(ToolContext* ctx)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return true;
    cBusyPointer busy;
    // The clamp is stored in the tool, so a width of 0 or less stays 1 after a successful change.
    t->Width = std::max(t->Width, 1);
    t->Height = std::max(t->Height, 1);
    if (!t->Brush)
        return true;
    const int current = t->CurrentImage;
    const int n = cb_GetSizeAnim(t->Brush);
    const cApcGauge gauge(n > 1);

    // Index -1 asks for the animation's working image; here it supplies the source size.
    RGBABlock* work = cb_GetImage(t->Brush, -1);
    if (!work || !work->pixels) {
        WarnBrushMemory(t->Brush->Width, t->Brush->Height, BlockBytes(t->Brush->Width, t->Brush->Height));
        return false;
    }
    const int sw = work->width, sh = work->height;
    const int W = t->Width, H = t->Height, b = std::max(t->Border, 0);
    const double A = ctx->Aspect > 0 ? ctx->Aspect : 1.0;
    const bool scale = W != sw || H != sh;
    // The flips work in place, so without scaling they need a block of their own to keep the
    // source brush unchanged. With scaling, the scaled block serves for that.
    const bool mirror = !scale && (t->FlipX || t->FlipY);
    const bool mapping = t->OpacityMap_On != 0;

    // Every size is checked before anything is allocated: each block's pixels
    // are counted by an int, and all blocks fit in the memory there is.
    int rw = 0, rh = 0;
    if (!BrushChangedSize(W, H, b, t->Rotation, A, &rw, &rh)) {
        // More pixels than a block counts, whatever the memory.
        HWarn(GetLocalString(1000));
        return false;
    }
    // The border is added on both sides: a width of 40 with a border of 3 gives 46.
    const int W2 = W + 2 * b, H2 = H + 2 * b;
    // Counted twice for cropping, as the uncropped and the cropped animation exist together until
    // ApcCrop frees the first; the box is never larger than the image.
    std::uint64_t bytes = ApcBlockBytes(rw, rh, sizeof(Pixel)) * (t->Optimize ? 2 : 1);
    if (scale)
        bytes += ApcBlockBytes(W, H, sizeof(Pixel));
    if (mirror)
        bytes += ApcBlockBytes(sw, sh, sizeof(Pixel));
    // The extra byte per pixel is the border's alpha mask.
    if (b > 0)
        bytes += ApcBlockBytes(W2, H2, sizeof(Pixel) + 1);
    // The two extra bytes per pixel are for the mapping mask.
    if (mapping)
        bytes += ApcBlockBytes(W2, H2, sizeof(Pixel) + 2);
    // Within the block budget (which counts the brush and the brush it replaces,
    // both held until the new one is whole), and what the system has now.
    if (bytes > BrushChangeRoom()) {
        WarnBrushMemory(rw, rh, bytes);
        return false;
    }

    // The working blocks, made once for all images.
    ApcImage scaled(scale ? AllocBlock(W, H) : nullptr);
    ApcImage mirrored(mirror ? AllocBlock(sw, sh) : nullptr);
    ApcBytes borderMask(b > 0 ? AllocByteBlock(W2, H2) : nullptr);
    ApcImage borderImage(b > 0 ? AllocBlock(W2, H2) : nullptr);
    ApcImage mapped(mapping ? AllocBlock(W2, H2) : nullptr);
    ApcMask mappingMask(mapping ? AllocMaskBlock(W2, H2) : nullptr);
    // A null block is a failure just where its stage was asked for. Blocks that were made are
    // freed by their owners on return.
    if ((scale && !scaled) || (mirror && !mirrored) || (b > 0 && (!borderMask || !borderImage)) ||
        (mapping && (!mapped || !mappingMask || !mappingMask->samples))) {
        WarnBrushMemory(rw, rh, bytes);
        return false;
    }

    // The brush is made aside: the one in use stays until this one is whole.
    cb_ImageAnim* made = cb_NewAnim(rw, rh, A, n > 1);
    RGBABlock* first = made ? cb_GetImage(made, -1) : nullptr;
    if (!first || !first->pixels) {
        cb_FreeAnim(made);
        WarnBrushMemory(rw, rh, bytes);
        return false;
    }
    // Lives until the function returns, so the previous curves come back on the failing ways out
    // too.
    const cApcCurves curves(mapping ? t->OpacityCurves : nullptr);
    const Pixel penB = ctx->ColorB ? *ctx->ColorB : Pixel(0xff);
    // The box starts inside out, so the first image scanned sets all four sides through min and
    // max.
    int left = rw, top = rh, right = 0, bottom = 0, images = 0;
    for (int i = 0; i < n; ++i) {
        RGBABlock* src = cb_GetImage(t->Brush, i);
        // The working image is fetched again on each turn and tested before it is written, since
        // the previous one has been handed to cb_PutImage.
        RGBABlock* target = cb_GetImage(made, -1);
        if (!target || !target->pixels) {
            cb_FreeAnim(made);
            WarnBrushMemory(rw, rh, bytes);
            return false;
        }
        // A source image that cannot be had is passed over and not counted, so the new brush may
        // hold fewer images than the old.
        if (!src || !src->pixels)
            continue;
        RGBABlock* cur = src;
        if (scaled || mirrored) {
            RGBABlock* into = scaled ? scaled.get() : mirrored.get();
            // Anti-aliasing selects the filtered zoom; otherwise the plain stretch is used.
            if (scaled && t->AntiAlias)
                Zoombrush(src, into);
            else if (scaled)
                StretchBlock(src, 0, 0, src->width, src->height, into, 0, 0, W, H);
            else
                HCopyBlock(src, 0, 0, into, 0, 0, sw, sh);
            if (t->FlipX)
                HFlipBlockX(into);
            if (t->FlipY)
                HFlipBlockY(into);
            cur = into;
        }
        if (b > 0) {
            RGBABlock* bi = borderImage.get();
            ByteBlock* bm = borderMask.get();
            // The copy below fills just the inner part at (b, b). The block is reused, so without
            // clearing the margin would keep the border of the previous image.
            bi->Clear();
            HCopyBlock(cur, 0, 0, bi, b, b, cur->width, cur->height);
            // The mask takes the alpha of the widened image, margin included, and the dilation
            // then lays the border colour behind the image from it.
            RunRows(0, H2 - 1, [bi, bm](int first, int last) {
                for (int y = first; y <= last; ++y) {
                    Pixel const* p = bi->rows[y];
                    std::uint8_t* m = bm->samples + std::size_t(y) * std::size_t(bm->width);
                    for (int x = 0; x < bi->width; ++x)
                        m[x] = std::uint8_t(nPixel::Alpha(p[x]));
                }
            });
            DilateByte2BlockBehind(bm, bi, t->BorderColor, A, b, b);
            cur = bi;
        }
        if (mapped) {
            // The mapping changes its block, so it gets a copy. cur is W2 x H2 here whether or not
            // there is a border, so the copy covers the whole block.
            HCopyBlock(cur, 0, 0, mapped.get(), 0, 0, cur->width, cur->height);
            MapBrushOpacity(ctx, mapped.get(), mappingMask.get(), double(W2), double(H2));
            cur = mapped.get();
        }
        // Angles within 0.01 degree of zero count as unrotated and take the exact copy, which does
        // no resampling.
        if (std::fabs(t->Rotation) > 0.01) {
            if (t->AntiAlias)
                BlockRotate(cur, target, t->Rotation, A, A);
            else
                BlockRotateNoAntiAliasing(cur, target, t->Rotation, A, A);
        } else {
            // Pixels outside a smaller image are not reached by the copy and would otherwise be
            // left over in the reused target.
            if (cur->width < target->width || cur->height < target->height)
                target->Clear();
            HCopyBlock(cur, 0, 0, target, 0, 0, std::min(cur->width, target->width),
                       std::min(cur->height, target->height));
        }
        // With cropping, the backing waits for ApcCrop: mixed in now, it would fill the empty
        // pixels and the scan could find no margin to cut.
        if (t->Optimize)
            ApcWiden(target, &left, &top, &right, &bottom);
        else if (t->Opaque)
            ApcBehind(penB, target);
        cb_PutImage(made);
        ++images;
        // A stop is no failure: the images stored so far become the new brush.
        if (gauge.Trace(i, n + n * (t->Optimize ? 1 : 0)))
            break;
    }
    if (t->Optimize && !ApcCrop(t, made, n, images, left, top, right, bottom, penB, A, gauge)) {
        cb_FreeAnim(made);
        return false;
    }
    // The old brush is given up here, after the last step that can refuse the change.
    cb_FreeAnim(t->ChangedBrush);
    t->ChangedBrush = made;

    CustombrushUpdateStep(t);
    // A custom handle keeps its position; the others are placed again from the new width and
    // height.
    if (t->Handle != kCBHandleCustom)
        HandlePosition(t->Handle, made->Width, made->Height, &t->CenterX, &t->CenterY);
    // The icon and stamp images show the old brush. With the index at -1 as well, ChangeImage has
    // to colour its image afresh.
    cb_FlushImage(t->Brush);
    rgbablock_free(t->IconImage);
    t->IconImage = nullptr;
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    t->StampImageIndex = -1;
    // The new brush may have fewer images than the old, after a stop for instance, so the restored
    // index is clamped to it.
    t->CurrentImage = current;
    CustomBrushClampCurrentImage(t);
    return true;
}

cBrushShape BrushShapeOf(Custombrush16Tool const* t)
{
    // The values are matched by position with the fields of cBrushShape; most are plain ints, so a
    // changed order would compile and mix up settings.
    return {t->Width,  t->Height, t->Rotation, t->Border,        t->BorderColor, t->Opaque,
            t->FlipX,  t->FlipY,  t->Optimize, t->OpacityMap_On, t->AntiAlias};
}

// before must be taken ahead of the caller's edits, otherwise a refusal restores the refused
// values. Restoring also undoes the clamping of width and height to 1.
bool ApplyChangeOr(ToolContext* ctx, cBrushShape const& before)
{
    if (ApplyChange(ctx))
        return true;
    if (Custombrush16Tool* t = ContextCustombrush(ctx)) {
        t->Width = before.width;
        t->Height = before.height;
        t->Rotation = before.rotation;
        t->Border = before.border;
        t->BorderColor = before.borderColor;
        t->Opaque = before.opaque;
        t->FlipX = before.flipX;
        t->FlipY = before.flipY;
        t->Optimize = before.optimize;
        t->OpacityMap_On = before.opacityMapOn;
        t->AntiAlias = before.antiAlias;
    }
    return false;
}

bool ApplyChangeCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t)
        return true;
    // Taken before the first setting is overwritten, so that a refusal can bring the old ones
    // back.
    cBrushShape const before = BrushShapeOf(t);
    t->Width = width;
    t->Height = height;
    t->Rotation = rotation;
    t->Border = border;
    t->BorderColor = borderColor;
    t->Opaque = opaque;
    t->FlipX = flipX;
    t->FlipY = flipY;
    t->Optimize = optimize;
    t->OpacityMap_On = opacityMapOn;
    t->AntiAlias = antiAlias;
    return ApplyChangeOr(ctx, before);
}

// A zero from AvailableMemoryBytes sets no limit and leaves the budget alone to decide. With a
// room of 800 MB, 300 MB available gives 300 and 0 gives 800.
std::uint64_t BrushChangeRoom()
{
    const std::uint64_t room = OutsideMemoryRoom();
    const std::uint64_t available = AvailableMemoryBytes();
    return available ? std::min(room, available) : room;
}

void WarnBrushMemory(long long width, long long height, std::uint64_t bytes)
{
    // The room is measured again at this moment, so the figure shown may differ from the one the
    // request was tested against.
    WarnLoadRefusal(RefuseMemory(bytes, BrushChangeRoom(), width, height));
}
