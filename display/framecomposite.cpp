/*
 * Composes a frame's layers, onion skins, background and stencil into page-sized blocks. For the
 * display, layers behind the current one go to HImage.backBuffer and those before it to
 * HImage.frontBuffer; HImage.displayFlags tells which hold a picture. Layer work is recorded into
 * a cCompositePlan and then run, while paper and stencil tint are applied to the finished pixels.
 * The stencil comes first because it borrows a display buffer as scratch. The block functions
 * flatten into a caller's block instead. A display cut short is remembered in sgDisplayCut and
 * made again by a post event.
 */
#include "display/compositeplan.h"
#include "display/displaydata.h"
#include "display/displayhooks.h"
#include "display/generatedisplay.h"
#include "display/lighttable.h"
#include "display/rowbands.h"

#include "blend/blendpixels.h"
#include "blend/pixelmix.h"
#include "blend/selectionmask.h"
#include "core/functor.h"
#include "core/savebreak.h"
#include "platform/quitflag.h"
#include "platform/waketime.h"
#include "project/checkerboard.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/mergeselection.h"
#include "project/multiproject.h"
#include "raster/byteblock.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/aievents.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

cPanellighttable const& LT()
{
    return *cPanellighttable::Pannel();
}

// A nonzero mBefore or mAfter extends the layer past that end. A layer from 5 to 10 with mAfter
// set and mBefore zero counts at frame 12 but not at frame 3.
bool InRange(cLayer const* l, int f)
{
    return (f >= l->Start() || l->mBefore != 0) && (f <= l->Stop() || l->mAfter != 0);
}

bool Shown(cLayer const* l, int f)
{
    return !(l->mFlags & kLayerHidden) && InRange(l, f);
}

// In other modes the stacking loops are skipped, and what is composed comes from the current layer
// alone, apart from stencils.
bool AllLayers(cMultiProject const* p)
{
    return p->mDisplayMode == 1;
}

bool PaperBehind(cMultiProject const* p)
{
    return nDisplayHooks::PaperShown() && (p->mBackgroundFlags & kModePaper);
}

// A missing selection or mask counts as empty. The mask's own test is preferred where it has one;
// the stored flag is the fallback.
bool SelectionNotEmpty(cMultiProject const* p)
{
    SelectionMask* s = p->mSelection;
    if (!s || !s->mask)
        return false;
    if (s->sm_testempty)
        return !s->sm_testempty(s);
    return !s->empty;
}

bool SameSize(RGBABlock const* b, cMultiProject const* p)
{
    return b && b->pixels && b->width == p->mWidth && b->height == p->mHeight;
}

// Stacks one layer: copied (scaled by its density) when the block holds nothing yet,
// else blended over it.
void StackLayer(cLayer* l, int f, cCompositePlan& plan, bool& init)
{
    if (!init) {
        plan.Copy(l, f, true);
        init = true;
    } else {
        // The factor is 1/255, turning a density of 0 to 255 into 0 to 1: 128 becomes about 0.502.
        plan.Blend(l, f, l->mDensity * 0.00392156862745098);
    }
}

// The onion skins of a layer around frame f, recorded into the plan.
bool Pelure(cLayer* l, cCompositePlan& plan, int f, bool init)
{
    cPanellighttable const& lt = LT();
    // init is handed back untouched, so the caller's record of whether the block holds a picture
    // stays right.
    if (!(l->mFlags & kLayerLightTable) || !lt.IsActive())
        return init;
    // Skins are recorded from the nearest outwards, the earlier frame before the later one. At f =
    // 10, k = 2 takes frames 8 and 12 with the densities in slot 1.
    for (int k = 1; k <= 16; ++k) {
        for (int side = 0; side < 2; ++side) {
            const float d = side == 0 ? lt.Before(k - 1) : lt.After(k - 1);
            if (d <= 0)
                continue;
            const int frame = side == 0 ? f - k : f + k;
            // Skins are blended, not copied, so an unused block must be cleared first or old
            // pixels would show through.
            if (!init) {
                plan.Clear();
                init = true;
            }
            // Mode 0 keeps the image's own colours; other modes tint it with the colour of that
            // slot.
            const int mode = side == 0 ? lt.mPrevColorMode : lt.mNextColorMode;
            if (mode == 0)
                plan.Blend(l, frame, d);
            else
                plan.Tint(l, frame, d, side == 0 ? lt.ColorBefore(k - 1) : lt.ColorAfter(k - 1));
        }
    }
    return init;
}

// A page-sized buffer, made anew when missing or of another size; false when it cannot be had.
bool Buffer(RGBABlock*& slot, int w, int h)
{
    // A buffer that already fits is kept with its old pixels, so whoever fills it has to start
    // with a copy or a clear.
    if (slot && slot->width == w && slot->height == h && slot->pixels)
        return true;
    // If the allocation fails the slot ends up null rather than pointing at the deleted block.
    delete slot;
    slot = AllocBlock(w, h);
    return slot != nullptr;
}

// A read that failed while the load break stopped something may have been cut short.
void NoteRead(int result, cLoadBreakMark const& mark, bool* whole)
{
    // whole is cleared here and not set back, so one cut read stays noted through a series of
    // reads. The mark must be taken before the read it judges.
    if (!result && !mark.Whole() && whole)
        *whole = false;
}

// Work block of the tinted onion frames, kept between calls.
RGBABlock* sgTintScratch = nullptr;

} // namespace

int DUBlendBackGroundMode(RGBABlock* block, int mode, int file, Pixel c1, Pixel c2)
{
    if (!block || !block->pixels)
        return 1;
    const int w = block->width;
    // With no background mode the display keeps its transparency; a file goes on to have a fixed
    // colour laid behind it.
    if (mode != 1 && mode != 2 && !file)
        return 1;
    // Bands of rows over the processors; the checker squares stay anchored at (0, 0).
    RowBands(0, block->height - 1, std::max(1, 16384 / std::max(w, 1)), [&](int y0, int y1) {
        // Bands include both y0 and y1. The band size handed to RowBands() shrinks with the width:
        // 16384 / 1920 gives 8 rows.
        Pixel* px = block->pixels + std::size_t(y0) * std::size_t(w);
        const int h = y1 - y0 + 1;
        if (mode == 1) {
            if (file)
                AeroAlphaMixColorFile(c1, px, px, w, h, 0, 0);
            else
                AeroAlphaMixColor(c1, px, px, w, h, 0, 0);
        } else if (mode == 2) {
            // y0 is passed on so that the squares continue from one band to the next instead of
            // starting afresh in each.
            if (file)
                Alpha2DamierColorFile(px, px, w, h, 0, 0, 0, y0, c1, c2);
            else
                Alpha2DamierColor(px, px, w, h, 0, 0, 0, y0, c1, c2);
        } else {
            AeroAlphaMixColorFile(nPixel::Make(255, 0, 0, 0), px, px, w, h, 0, 0);
        }
    });
    return 1;
}

int DUBlendBackGround(cMultiProject* p, RGBABlock* block, int file)
{
    if (!p)
        return 1;
    // The plain colour wins when both background flags are set.
    const int mode = (p->mBackgroundFlags & kModeBackground) ? 1 : (p->mBackgroundFlags & kModeChecker) ? 2 : 0;
    return DUBlendBackGroundMode(block, mode, file, p->mBackground1, p->mBackground2);
}

int BlendBackGround(RGBABlock* block, int file)
{
    return DUBlendBackGround(cMultiProject::Current(), block, file);
}

// Tints one image of the layer into the block at strength d, preferably straight from its stored
// rectangles, otherwise through a scratch copy of the whole image.
int BlendColorPelure(cMultiProject* p, cLayer* l, RGBABlock* block, int f, float d, Pixel colour)
{
    // A frame the layer does not show leaves the block as it is.
    int image = 0;
    bool swap = false;
    if (!PUIsImageDisplayed(p, l, f, &image, &swap))
        return 1;
    // Strength is counted in 256ths and truncated: 0.5 gives 128.
    const int step = int(d * 256);
    // The image's rectangles are tinted into the block as they are unpacked.
    struct cTint {
        RGBABlock* block;
        int step;
        Pixel colour;
    } tint{block, step, colour};
    auto lay = [](void* data, int x, int y, int w, int h, Pixel const* src, int stride) {
        cTint const& t = *static_cast<cTint*>(data);
        // Rectangles are cut at the block's right and lower edges. One that starts at a negative x
        // or y is left out altogether, as the loop condition fails at once.
        w = std::min(w, t.block->width - x);
        h = std::min(h, t.block->height - y);
        for (int row = 0; row < h && x >= 0 && y >= 0; ++row)
            BlendPixels_DensityColor(src + std::size_t(row) * std::size_t(stride),
                                     t.block->pixels + std::size_t(y + row) * std::size_t(t.block->width) + x, w,
                                     t.step, t.colour);
    };
    // A negative result means the image could not be visited in rectangles, and the copy below
    // takes over; zero or more is the outcome to return.
    if (int const visited = PUVisitProjectLayerImage(p, l, f, lay, &tint); visited >= 0)
        return visited;
    // Else through a scratch of its own: the project's display image stays as it is.
    if (!Buffer(sgTintScratch, block->width, block->height))
        return 0;
    int const read = PUCopyProjectLayerImage(p, l, f, sgTintScratch);
    const int W = block->width;
    Pixel const* src = sgTintScratch->pixels;
    Pixel* dst = block->pixels;
    RowBands(0, block->height - 1, std::max(1, 16384 / std::max(W, 1)), [&](int y0, int y1) {
        const std::size_t at = std::size_t(y0) * std::size_t(W);
        BlendPixels_DensityColor(src + at, dst + at, (y1 - y0 + 1) * W, step, colour);
    });
    return read;
}

// init tells whether the block already holds a picture, and the result whether it does afterwards.
// With 0, the first skin clears the block; with no skin due, no step is recorded and 0 comes back.
int DUBlendPelure(cMultiProject* p, cLayer* l, RGBABlock* block, int f, int init)
{
    cCompositePlan plan(p, block);
    init = Pelure(l, plan, f, init != 0) ? 1 : 0;
    plan.Run();
    return init;
}

// Range alone decides here: a hidden stencil layer still masks.
bool DUNeedStencilLayer(int f)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p || !HImage.stencilOn)
        return false;
    for (cLayer* l = PUGetFirstLayer(p); l; l = PUGetNextLayer(p, l))
        if ((l->mFlags & kLayerStencil) && InRange(l, f))
            return true;
    return false;
}

bool DUNeedStencilSelection()
{
    cMultiProject* p = cMultiProject::Current();
    return p && HImage.stencilOn && SelectionNotEmpty(p);
}

bool DUNeedStencilBuffer()
{
    cMultiProject* p = cMultiProject::Current();
    return DUNeedStencilSelection() || (p && DUNeedStencilLayer(p->CurrentFrame()));
}

// A forecast made without drawing, used to decide whether the buffer is needed. It can say yes
// when nothing gets drawn, for instance with an active light table whose densities are all 0, so
// DUGenerateDisplay() takes the final answer from RecordBack().
bool DUNeedBackBuffer()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return false;
    if (PaperBehind(p))
        return true;
    cLayer* cur = p->mCurrentLayer;
    if (LT().IsActive() && !LT().mFront && cur && (cur->mFlags & kLayerLightTable))
        return true;
    if (!AllLayers(p))
        return false;
    for (cLayer* l = PUGetNextLayer(p, cur); cur && l; l = PUGetNextLayer(p, l))
        if (Shown(l, p->CurrentFrame()))
            return true;
    return false;
}

// The counterpart of DUNeedBackBuffer() for what lies over the current layer: its skins when the
// light table is in front, the stencil tint, and shown layers above it.
bool DUNeedFrontBuffer()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return false;
    cLayer* cur = p->mCurrentLayer;
    if (LT().IsActive() && LT().mFront && cur && (cur->mFlags & kLayerLightTable))
        return true;
    if ((p->mBackgroundFlags & kModeStencil) && DUNeedStencilLayer(p->CurrentFrame()))
        return true;
    if (!AllLayers(p))
        return false;
    for (cLayer* l = PUGetPrevLayer(p, cur); cur && l; l = PUGetPrevLayer(p, l))
        if (Shown(l, p->CurrentFrame()))
            return true;
    return false;
}

namespace {

// The back picture's layers and onion skins recorded into the plan; whether anything is drawn.
bool RecordBack(cMultiProject* p, cCompositePlan& plan)
{
    const int f = p->CurrentFrame();
    const bool front = LT().IsActive() && LT().mFront;
    cLayer* cur = p->mCurrentLayer;
    bool init = false;
    if (AllLayers(p)) {
        // The last layer is the bottom one, so walking backwards stacks upwards; the walk ends
        // below the current layer, which is in neither buffer.
        for (cLayer* l = PUGetLastLayer(p); l && l != cur; l = PUGetPrevLayer(p, l)) {
            if (!Shown(l, f))
                continue;
            if (front)
                init = Pelure(l, plan, f, init);
            StackLayer(l, f, plan, init);
            if (!LT().mFront)
                init = Pelure(l, plan, f, init);
        }
    }
    // Recorded last, so the current layer's skins lie on top of the back picture, directly beneath
    // the layer itself.
    if (cur && LT().IsActive() && !LT().mFront)
        init = Pelure(cur, plan, f, init);
    return init;
}

// The paper behind the back picture, once its layers are laid.
bool BackPaper(cMultiProject* p, RGBABlock* block, bool init)
{
    if (PaperBehind(p)) {
        // With nothing recorded the buffer still holds an earlier picture, which the paper would
        // otherwise be laid behind.
        if (!init)
            block->Clear();
        nDisplayHooks::BlendPapierBehind(block);
        init = true;
    }
    return init;
}

// The front picture's layers and onion skins recorded into the plan.
bool RecordFront(cMultiProject* p, cCompositePlan& plan)
{
    const int f = p->CurrentFrame();
    const bool front = LT().IsActive() && LT().mFront;
    cLayer* cur = p->mCurrentLayer;
    bool init = false;
    // Recorded first, so these skins lie directly over the current layer and beneath the layers
    // above it.
    if (cur && front)
        init = Pelure(cur, plan, f, init);
    if (AllLayers(p) && cur) {
        for (cLayer* l = PUGetPrevLayer(p, cur); l; l = PUGetPrevLayer(p, l)) {
            if (!Shown(l, f))
                continue;
            if (front)
                init = Pelure(l, plan, f, init);
            StackLayer(l, f, plan, init);
            if (!LT().mFront)
                init = Pelure(l, plan, f, init);
        }
    }
    return init;
}

// The stencil layers tinted over the front picture, once its layers are laid.
bool FrontStencil(cMultiProject* p, RGBABlock* block, bool init)
{
    // The tint needs HImage.stencilLayers, so the stencil has to be generated before this runs.
    if ((p->mBackgroundFlags & kModeStencil) && HImage.stencilLayers) {
        if (!init)
            block->Clear();
        init = true;
        const Pixel c = nDisplayHooks::StencilColor();
        // The colour goes in with its low byte filled, and its alpha separately as a strength from
        // 0 to 1: alpha 128 gives about 0.502.
        nDisplayHooks::BlendStencilToBlock(HImage.stencilLayers, block, c | 0xffu, nPixel::Alpha(c) / 255.0);
    }
    return init;
}

} // namespace

namespace {

// DUMakeBackgroundBuffer and DUMakeForgroundBuffer; whole (when given) is cleared
// when the read of a layer was cut short, or when a quit stopped the laying (a
// display buffer, made again when cut).
int MakeBackgroundBuffer(RGBABlock* block, bool* whole)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p || !block)
        return 0;
    cCompositePlan plan(p, block);
    const bool init = RecordBack(p, plan);
    // Just a caller that can note a cut picture lets a quit stop the run. DUMakeBackgroundBuffer()
    // passes null and asks for an unbroken one.
    if (!plan.Run(whole != nullptr) && whole)
        *whole = false;
    return BackPaper(p, block, init);
}

int MakeForgroundBuffer(RGBABlock* block, bool* whole)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p || !block)
        return 0;
    cCompositePlan plan(p, block);
    const bool init = RecordFront(p, plan);
    if (!plan.Run(whole != nullptr) && whole)
        *whole = false;
    return FrontStencil(p, block, init);
}

// Whether the current project's display buffers (or its stencil) hold a read that
// the load break cut short. They are then made again, and shown, at the interface's
// next passes, until they come whole.
bool sgDisplayCut = false;

// Declared ahead because NoteDisplay() registers this function, which in turn calls NoteDisplay().
void RemakeCutDisplay();

void NoteDisplay(bool whole)
{
    // Acts on a change of state alone, so the post event is registered once however many cut
    // displays follow one another.
    if (sgDisplayCut == !whole)
        return;
    sgDisplayCut = !whole;
    if (sgDisplayCut)
        AIRegisterPostEvent(cFunctor0(&RemakeCutDisplay));
    else
        AIUnregisterPostEvent(cFunctor0(&RemakeCutDisplay));
}

void RemakeCutDisplay()
{
    cMultiProject* p = cMultiProject::Current();
    // Without a project there is nothing to make again; noting a whole display takes this function
    // off the post events.
    if (!p) {
        NoteDisplay(true);
        return;
    }
    if (QuitCertain())
        return;
    // DUGenerateDisplay() calls NoteDisplay() itself, so sgDisplayCut is fresh when tested here.
    // Its result cannot serve for that: it is 1 for a cut display too.
    if (DUGenerateDisplay() && !sgDisplayCut)
        p->RefreshDisplay();
    // Still cut short (a break stopped a read): tried again after a brief wait.
    if (sgDisplayCut)
        WakeIn(0.01);
}

} // namespace

int DUMakeBackgroundBuffer(RGBABlock* block)
{
    return MakeBackgroundBuffer(block, nullptr);
}

int DUMakeForgroundBuffer(RGBABlock* block)
{
    return MakeForgroundBuffer(block, nullptr);
}

namespace {

// DUGenerateStencil; whole (when given: the display's stencil) is cleared when the
// read of a stencil layer was cut short or a quit stopped it.
int GenerateStencil(RGBABlock* scratch, bool* whole)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return 0;
    if (!SameSize(scratch, p)) {
        if (!Buffer(HImage.backBuffer, p->mWidth, p->mHeight))
            return 0;
        scratch = HImage.backBuffer;
    }
    ByteBlock* stencil = nDisplayHooks::StencilAllocAndClear();
    if (!stencil)
        return 0;
    const long n = long(stencil->width) * stencil->height;
    // A mask of another size is ignored, and the stencil then stays cleared.
    auto copyMask = [&](ByteBlock const* from) {
        if (from && from->width == stencil->width && from->height == stencil->height)
            std::memcpy(stencil->samples, from->samples, std::size_t(n));
    };
    const int f = p->CurrentFrame();
    // Without stencil layers the selection alone makes the stencil, and any earlier layers mask is
    // given up.
    if (!DUNeedStencilLayer(f)) {
        nDisplayHooks::FreeStencilLayer();
        if (HImage.stencilOn && SelectionNotEmpty(p))
            copyMask(p->mSelection->mask);
        return 1;
    }
    ByteBlock* layers = nDisplayHooks::StencilLayersAllocAndClear();
    if (!layers)
        return 0;
    for (cLayer* l = PUGetFirstLayer(p); l; l = PUGetNextLayer(p, l)) {
        if (!(l->mFlags & kLayerStencil) || !InRange(l, f))
            continue;
        // A quit stops the display's stencil between its layers.
        if (whole && LoadBreakPending()) {
            *whole = false;
            break;
        }
        cLoadBreakMark const mark;
        NoteRead(PUCopyProjectLayerImage(p, l, f, scratch), mark, whole);
        nDisplayHooks::BlendBlockToStencil(scratch, layers, (l->mFlags & kLayerInvertedStencil) ? 1 : 0);
    }
    // The layers' mask is copied first and the selection merged into the copy, so the separate
    // layers mask keeps the layers' coverage alone.
    copyMask(layers);
    if (SelectionNotEmpty(p))
        nDisplayHooks::BlendSelectionToStencil(stencil);
    return 1;
}

} // namespace

// scratch may be null or of another size: HImage.backBuffer then takes its place and loses the
// picture it held. Otherwise scratch itself is overwritten when there are stencil layers.
int DUGenerateStencil(RGBABlock* scratch)
{
    return GenerateStencil(scratch, nullptr);
}

namespace {

// DUMakeStencilImage; whole (when given) is cleared when the read of a stencil layer
// was cut short.
ByteBlock* MakeStencilImage(RGBABlock* scratch, int f, bool* whole)
{
    cMultiProject* p = cMultiProject::Current();
    if (!p || !scratch)
        return nullptr;
    const bool selection = HImage.stencilOn && SelectionNotEmpty(p);
    ByteBlock const* mask = selection ? p->mSelection->mask : nullptr;
    // The selection is copied only into a block of its own size.
    auto sameAsMask = [&](ByteBlock const* b) {
        // False without a selection as well, so one test covers both a missing mask and one of
        // another size.
        return mask && b->width == mask->width && b->height == mask->height;
    };
    if (!DUNeedStencilLayer(f)) {
        if (!selection)
            return nullptr;
        ByteBlock* out = AllocByteBlock(scratch->width, scratch->height);
        if (!out)
            return nullptr;
        // With no stencil layer to fall back on, a selection of another size amounts to no stencil
        // at all.
        if (!sameAsMask(out)) {
            FreeByteBlock(out);
            return nullptr;
        }
        std::memcpy(out->samples, mask->samples, std::size_t(out->width) * std::size_t(out->height));
        return out;
    }
    ByteBlock* out = AllocByteBlock(scratch->width, scratch->height);
    if (!out)
        return nullptr;
    for (cLayer* l = PUGetFirstLayer(p); l; l = PUGetNextLayer(p, l)) {
        if (!(l->mFlags & kLayerStencil) || !InRange(l, f))
            continue;
        // The current layer is taken from the open page when the sizes agree, which needs no
        // project read that could be cut short. For a still layer the frame does not matter, so
        // the page serves whatever f is.
        const bool page = l == p->mCurrentLayer && (f == p->CurrentFrame() || l->mType == kLayerStill);
        if (page && HImage.page && HImage.page->width == scratch->width && HImage.page->height == scratch->height) {
            std::memcpy(scratch->pixels, HImage.page->pixels,
                        sizeof(Pixel) * std::size_t(scratch->width) * std::size_t(scratch->height));
        } else {
            cLoadBreakMark const mark;
            NoteRead(PUCopyProjectLayerImage(p, l, f, scratch), mark, whole);
        }
        nDisplayHooks::BlendBlockToStencil(scratch, out, (l->mFlags & kLayerInvertedStencil) ? 1 : 0);
    }
    if (sameAsMask(out))
        nDisplayHooks::BlendSelectionToStencil(out);
    return out;
}

} // namespace

// The caller owns the block returned and has to free it. Null means that no stencil applies or
// that none could be made. The contents of scratch are lost when stencil layers are read.
ByteBlock* DUMakeStencilImage(RGBABlock* scratch, int f)
{
    return MakeStencilImage(scratch, f, nullptr);
}

// Returns 0 when a buffer cannot be had, leaving HImage.displayFlags as they were. A display that
// was cut short still returns 1 and is noted through NoteDisplay().
int DUGenerateDisplay()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return 1;
    const int f = p->CurrentFrame();
    const int W = p->mWidth, H = p->mHeight;
    bool stencilOn = false;
    if (HImage.stencilOn && SelectionNotEmpty(p)) {
        stencilOn = true;
    } else {
        stencilOn = DUNeedStencilLayer(f);
        if (!stencilOn)
            nDisplayHooks::FreeStencil();
    }
    // The layers mask is tested apart from the stencil: a selection can keep the stencil alive
    // while no layer feeds it.
    if (!DUNeedStencilLayer(f))
        nDisplayHooks::FreeStencilLayer();
    bool whole = true;
    bool front = DUNeedFrontBuffer(), back = DUNeedBackBuffer();
    // Buffers of another size (the page was resized) are made again.
    if (front && !Buffer(HImage.frontBuffer, W, H))
        return 0;
    if (back && !Buffer(HImage.backBuffer, W, H))
        return 0;
    if (stencilOn) {
        // Either display buffer can serve as scratch because its picture is laid afterwards;
        // running the plans first would let the stencil overwrite them.
        RGBABlock* scratch = back ? HImage.backBuffer : front ? HImage.frontBuffer : nullptr;
        if (!scratch) {
            if (!Buffer(HImage.backBuffer, W, H))
                return 0;
            scratch = HImage.backBuffer;
        }
        GenerateStencil(scratch, &whole);
    }
    // Both pictures are laid in one run; the background goes behind the back picture
    // unless the paper does.
    cCompositePlan backPlan(p, HImage.backBuffer), frontPlan(p, HImage.frontBuffer);
    const bool needBack = back, needFront = front;
    if (needBack) {
        // From here back means that something was recorded, not merely that the forecast asked for
        // a buffer. needBack keeps the forecast for the paper step.
        back = RecordBack(p, backPlan);
        const unsigned mode = unsigned(p->mBackgroundFlags) & (kModeBackground | kModeChecker);
        // The background is laid here when there is a back picture to lay it behind; otherwise it
        // is passed on through the display flags below.
        if (back && !PaperBehind(p))
            backPlan.Background(mode == kModeBackground ? 1 : mode == kModeChecker ? 2 : 0, p->mBackground1,
                                p->mBackground2);
    }
    if (needFront)
        front = RecordFront(p, frontPlan);
    // A quit stops the laying: the display is made again when it is cut.
    cCompositePlan* plans[] = {&backPlan, &frontPlan};
    // Run() stands on the left of && so that a cut stencil does not keep the layers from being
    // laid.
    whole = cCompositePlan::Run(plans, 2, true) && whole;
    NoteDisplay(whole);
    // Paper goes behind finished pixels, so it waits for the plans to run; it can also turn an
    // empty back picture into a drawn one.
    if (needBack)
        back = BackPaper(p, HImage.backBuffer, back);
    if (needFront)
        front = FrontStencil(p, HImage.frontBuffer, front);
    unsigned flags = HImage.displayFlags & ~unsigned(kDisplayClearedFlags);
    flags |= kDisplayAlways;
    if (front)
        flags |= kDisplayFront;
    if (back)
        flags |= kDisplayBack;
    // At most one of these three flags is set, and none when both pictures are empty.
    if (front && back)
        flags |= kDisplayBoth;
    else if (front)
        flags |= kDisplayFrontOnly;
    else if (back)
        flags |= kDisplayBackOnly;
    if (stencilOn)
        flags |= kDisplayStencil;
    // Without paper or a back picture, the background bits go into the flags. A checkered project
    // with one layer and no skins sets kModeChecker here; with a drawn layer behind, the checker
    // is already in backBuffer.
    if (PaperBehind(p))
        flags |= kDisplayPaper;
    else if (!back)
        flags |= unsigned(p->mBackgroundFlags) & (kModeBackground | kModeChecker);
    HImage.displayFlags = flags;
    HImage.density = p->mCurrentLayer ? p->mCurrentLayer->mDensity : 255;
    return 1;
}

// Lays the needed buffers again and refreshes mWork from them, but leaves HImage.displayFlags and
// HImage.density as they are. A change that adds or drops a buffer, or alters the stencil, needs
// DUGenerateDisplay().
int DUFastGenerateDisplay()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return 1;
    const int W = p->mWidth, H = p->mHeight;
    const bool front = DUNeedFrontBuffer(), back = DUNeedBackBuffer();
    if (front && !Buffer(HImage.frontBuffer, W, H))
        return 0;
    if (back && !Buffer(HImage.backBuffer, W, H))
        return 0;
    bool whole = true;
    if (back) {
        MakeBackgroundBuffer(HImage.backBuffer, &whole);
        if (!PaperBehind(p))
            BlockBackgroundMode(HImage.backBuffer, 0, 0, W, H, unsigned(p->mBackgroundFlags));
    }
    if (front)
        MakeForgroundBuffer(HImage.frontBuffer, &whole);
    // The stencil is kept as it was: a cut one stays noted.
    NoteDisplay(whole && !sgDisplayCut);
    // mWork is written as a full page, so one that is missing or of another size is passed over.
    if (SameSize(p->mWork, p))
        HGetDisplayData(0, 0, p->mWork->pixels, W, H, 0);
    return 1;
}

// Flattens frame f into the block. Bit 0 of flags lays the background, bit 1 applies the stencil.
// A block that is not page-sized is left alone with result 1; 0 means that a read was cut short.
int DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* p, int f, int flags)
{
    if (!p)
        p = cMultiProject::Current();
    if (!p || !SameSize(block, p))
        return 1;
    if (p == cMultiProject::Current())
        PUFixCurrentImage();
    bool whole = true;
    // The block doubles as scratch for the stencil, so this must precede the plan that lays the
    // picture. MakeStencilImage() reads the current project, hence the test on p.
    ByteBlock* stencil = (flags & 2) && p == cMultiProject::Current() ? MakeStencilImage(block, f, &whole) : nullptr;
    cCompositePlan plan(p, block);
    bool init = false;
    if (AllLayers(p)) {
        // The current layer is stacked even when hidden, as long as it covers f; the others must
        // be shown.
        for (cLayer* l = PUGetLastLayer(p); l; l = PUGetPrevLayer(p, l))
            if ((l == p->mCurrentLayer && InRange(l, f)) || Shown(l, f))
                StackLayer(l, f, plan, init);
    } else if (p->mCurrentLayer) {
        // false leaves the density out, so a layer on its own is copied at full strength.
        plan.Copy(p->mCurrentLayer, f, false);
        init = true;
    }
    if (!init)
        plan.Clear();
    if (flags & 1)
        plan.Background((p->mBackgroundFlags & kModeBackground) ? 1 : (p->mBackgroundFlags & kModeChecker) ? 2 : 0,
                        p->mBackground1, p->mBackground2);
    // The plan runs even after a cut stencil read, and the result reports either failure.
    whole = plan.Run() && whole;
    if (stencil) {
        MergeBlockWithSelectionForFileSave(block, stencil);
        // A block that brings its own free function must be released through it.
        if (stencil->free)
            stencil->free(stencil);
        else
            FreeByteBlock(stencil);
    }
    return whole ? 1 : 0;
}

namespace {

// The layers strictly above (above true) or below the given one, stacked.
int AroundLayer(RGBABlock* block, cMultiProject* p, int f, cLayer const* layer, int flags, bool above)
{
    if (!p)
        p = cMultiProject::Current();
    if (!p || !SameSize(block, p))
        return 1;
    cCompositePlan plan(p, block);
    bool init = false;
    bool found = false;
    if (AllLayers(p)) {
        for (cLayer* l = PUGetLastLayer(p); l; l = PUGetPrevLayer(p, l)) {
            // The walk goes from the bottom up. With A, B and C stacked in that order and B given,
            // above collects C, while below collects A and stops at B.
            if (l == layer) {
                found = true;
                if (!above)
                    break;
                continue;
            }
            if ((above ? found : true) && Shown(l, f))
                StackLayer(l, f, plan, init);
        }
        // A layer that is not in the project has nothing below it; without this the whole stack
        // would pass for its background.
        if (!above && !found)
            init = false;
    }
    // The recorded steps are thrown away and replaced by a clear, so the caller gets an empty
    // picture rather than old pixels. This is also the outcome outside the all-layers mode.
    if (!init || (above && !found)) {
        cCompositePlan clear(p, block);
        clear.Clear();
        plan = std::move(clear);
    }
    if (flags & 1)
        plan.Background((p->mBackgroundFlags & kModeBackground) ? 1 : (p->mBackgroundFlags & kModeChecker) ? 2 : 0,
                        p->mBackground1, p->mBackground2);
    plan.Run();
    return 1;
}

} // namespace

int DUMakeFrontImageToBlock(RGBABlock* block, cMultiProject* p, int f, cLayer const* layer, int flags)
{
    return AroundLayer(block, p, f, layer, flags, true);
}

int DUMakeBackImageToBlock(RGBABlock* block, cMultiProject* p, int f, cLayer const* layer, int flags)
{
    return AroundLayer(block, p, f, layer, flags, false);
}

// Works at the block's own size, from the layers' icons instead of their page images, so the block
// need not match the page.
int DUMakeDisplayThumbnailToBlock(RGBABlock* block, cMultiProject* p, int f, int flags)
{
    if (!p)
        p = cMultiProject::Current();
    if (!p || !block || !block->pixels)
        return 1;
    if (AllLayers(p)) {
        block->Clear();
        RGBABlock temp(block->width, block->height, true);
        for (cLayer* l = PUGetLastLayer(p); l; l = PUGetPrevLayer(p, l)) {
            int image = 0;
            // A hidden current layer is left out here, unlike in DUMakeDisplayImageToBlock().
            // image receives the number of the image shown at f, which selects the icon.
            if ((l->mFlags & kLayerHidden) || !PUIsImageDisplayed(p, l, f, &image, nullptr))
                continue;
            // temp is shared by the layers; without the clear, pixels of one icon could show
            // through the next.
            temp.Clear();
            l->GetIcon(image, &temp);
            nField::Blend(&temp, nField::kFrame, block, nField::kFrame, l->mDensity);
        }
    } else if (p->mCurrentLayer) {
        p->mCurrentLayer->GetIcon(f, block);
    }
    // Laid in the display form: with no background mode set, the thumbnail keeps its transparency.
    if (flags & 1)
        DUBlendBackGround(p, block, 0);
    return 1;
}
