/*
 * Changes the images of the current layer: adding, duplicating, removing, reversing, pasting, and
 * moving the current frame. Changes to an animation's images run between PUPreLayerChange and
 * PUPostLayerChange, with no return between the two. Where a PU function has a pu_ partner, it
 * leaves the bare change to it and adds the undo record. Project and layer come from
 * cMultiProject::Current, and the page and undo blocks of HImage are shared by all.
 */
#include "project/imageedit.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "project/editundo.h"
#include "project/framelimit.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/paintundo.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/blocklimits.h"
#include "raster/blockcopy.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <memory>

namespace {

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// A non-null answer also means that there is a current project, so callers test the layer alone
// before using the project pointer they fetched beside it.
cLayer* CurrentLayer()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mCurrentLayer : nullptr;
}

// Whether the layer may take `more` images at its end, within the frame numbers
// a project holds (said when not).
bool LayerMayGrow(cLayer const* layer, long long more)
{
    // A layer on frames 1 to 100 asked for 20 more is tested as 1 to 120. No layer counts as
    // allowed, which leaves that case to the caller.
    return !layer || AllowFrameRange(layer->Start(), layer->Stop() + more);
}

// The gauge opened by a paste of several images; closed on every exit.
struct Gauge {
    bool open = false;
    void On(int images)
    {
        if (images > 1) {
            nWorkGauge::On(GetLocalString(24903));
            open = true;
        }
    }
    void Trace(int n, int total)
    {
        if (open)
            nWorkGauge::Trace(n, total);
    }
    ~Gauge()
    {
        if (open)
            nWorkGauge::Off();
    }
};

// Runs the page-change notice around a direct change of the page image.
void RefreshWholePage()
{
    ToolContext& ctx = HImage.ToolCtx;
    if (ctx.ChangeCB && HImage.page)
        ctx.ChangeCB(&ctx, 0, 0, HImage.page->width, HImage.page->height);
}

// Writes image 0 over the page pixels; further images are ignored. No page or an empty sequence
// leaves nothing to do and still answers 1.
int PasteIntoStill(cPackAnim* seq)
{
    RGBABlock* page = HImage.page;
    if (!page || seq->Count() < 1)
        return 1;
    if (page->width == seq->Width() && page->height == seq->Height()) {
        nProjectHooks::ToolDry(0);
        seq->GetImage(page, 0);
        RefreshWholePage();
        nProjectHooks::ToolDry(0);
        return 1;
    }
    Block block(AllocOutsideBlock(seq->Width(), seq->Height()));
    if (!block) {
        WarnOutsideSize(seq->Width(), seq->Height());
        return 0;
    }
    Gauge gauge;
    gauge.On(seq->Count());
    if (HImage.undo)
        HImage.undo->Clear();
    nProjectHooks::ToolDry(0);
    seq->GetImage(block.get(), 0);
    HCopyClipBlock(block.get(), 0, 0, page, 0, 0, block->width, block->height);
    RefreshWholePage();
    nProjectHooks::ToolDry(0);
    return 1;
}

// Same-sized images are handed from sequence to sequence by PasteImage; others are unpacked,
// clipped onto a layer-sized block and packed again. The checks that can refuse come before
// PUPreLayerChange, so a refusal leaves the layer untouched.
int PasteIntoAnimation(cMultiProject* project, cLayer* layer, cPackAnim* seq)
{
    const bool share = layer->mWidth == seq->Width() && layer->mHeight == seq->Height();
    Block block;
    RGBABlock* transfer = nullptr;
    Gauge gauge;
    if (!share) {
        block.reset(AllocOutsideBlock(seq->Width(), seq->Height()));
        transfer = HImage.undo;
        if (!block || !transfer || transfer->width != layer->mWidth ||
            transfer->height != layer->mHeight) {
            HWarn(GetLocalString(1000));
            return 0;
        }
        gauge.On(seq->Count());
        // One clear serves the whole run: each image has the sequence's size and covers the same
        // rectangle at 0,0, so the area outside it stays empty.
        transfer->Clear();
    }
    PUPreLayerChange();
    // A position in the sequence, not a frame number: current frame 12 in a layer starting at 10
    // gives 2.
    int p = project->CurrentFrame() - layer->Start();
    const int count = seq->Count();
    bool stored = true;
    for (int i = 0; i < count && stored; ++i) {
        // The caller asked the frame rule for the whole sequence.
        if (!layer->SetRange(layer->Start(), (long long)layer->Stop() + 1))
            break;
        if (share) {
            cPackAnim::PasteImage(seq, i, layer->mAnim, p);
        } else {
            seq->GetImage(block.get(), i);
            HCopyClipBlock(block.get(), 0, 0, transfer, 0, 0, block->width, block->height);
            // Memory short: the image stays empty and the paste stops there.
            stored = layer->mAnim->PutNewImage(transfer, p - 1, 0) != 0;
        }
        ++p;
        gauge.Trace(i + 1, count);
    }
    PUPostLayerChange(0);
    if (!stored)
        HWarn(GetLocalString(1000));
    return stored ? 1 : 0;
}

// The images first..last (positions) of an animation reversed, each with its two
// fields exchanged.
void ReverseInterlaced(cLayer* layer, int i, int j)
{
    nWorkGauge::On(GetLocalString(25187));
    Block a(AllocBlock(layer->mWidth, layer->mHeight));
    Block b(AllocBlock(layer->mWidth, layer->mHeight));
    // Images are read from a clone because the writes destroy images still to be read: for
    // positions 2 to 5, position 2 is overwritten first, yet its old image is needed for position
    // 5 in the last round.
    std::unique_ptr<cPackAnim> clone(layer->mAnim->Clone());
    if (a && b) {
        for (int k = 0; k <= j - i; ++k) {
            clone->GetImage(a.get(), j - k);
            nField::Copy(a.get(), nField::kEvenField, b.get(), nField::kOddField);
            nField::Copy(a.get(), nField::kOddField, b.get(), nField::kEvenField);
            // Memory short: the images from there on stay as they were.
            if (!layer->mAnim->PutImage(b.get(), i + k, 0)) {
                HWarn(GetLocalString(1000));
                break;
            }
            nWorkGauge::Trace(k, j - i + 1);
        }
    } else {
        HWarn(GetLocalString(1000));
    }
    nWorkGauge::Off();
}

} // namespace

int pu_ChangeCurrentImageEx(int frame, int keep)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (!layer)
        return 1;
    frame = LayerFrame(layer, frame);
    if (frame != project->CurrentFrame()) {
        // Pending paint must be packed while the old frame is still current, or it would go to the
        // new one; ValidImageChange follows once the frame has moved.
        if (layer->mType != kLayerStill) {
            if (keep == 0) {
                nProjectHooks::ToolDry(0x10004);
                MultiUndo_DoUndoAndCompressImage(project);
            } else {
                MultiUndo_CompressImage(project);
            }
            (void)project->SetCurrentFrame(frame); // within the layer's range
            ValidImageChange(keep);
        } else {
            (void)project->SetCurrentFrame(frame); // within the layer's range
        }
        project->RefreshHud();
        nProjectHooks::Filter16_ImageChange(frame);
    }
    HImage.density = layer->mDensity;
    return 1;
}

void PUChangeCurrentImage(int frame)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    ULOpenStack();
    // Pending paint is recorded first, so that its undo runs on the frame it was
    // painted on.
    MultiUndo_DoUndoAndCompressImage(project);
    // The target passes through LayerFrame here as it does in pu_ChangeCurrentImageEx, so the
    // record names the frame really reached, not the one asked for.
    MakeUndoChangeCLayer(project->mCurrentLayer, project->mCurrentLayer, project->CurrentFrame(),
                         LayerFrame(project->mCurrentLayer, frame));
    pu_ChangeCurrentImageEx(frame, 0);
    ULCloseStack("Change Current Image");
}

int pu_AddImageToLayer(int count, int duplicate)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = CurrentLayer();
    if (!layer)
        return 1;
    PUPreLayerChange();
    for (int n = 0; n < count; ++n) {
        if (duplicate)
            layer->DuplicateImage(project->CurrentFrame());
        else
            layer->AddImage(project->CurrentFrame());
    }
    PUPostLayerChange(0);
    return 1;
}

int PUAddImageToLayer(int count, int duplicate)
{
    if (!LayerMayGrow(CurrentLayer(), count))
        return 0;
    pu_AddImageToLayer(count, duplicate);
    MakeUndoAddImagesLayer(count, duplicate);
    return 1;
}

int pu_InsertImageToLayer(int frame, int count)
{
    cLayer* layer = CurrentLayer();
    if (!layer)
        return 1;
    PUPreLayerChange();
    for (int n = 0; n < count; ++n)
        layer->AddImage(frame - 1);
    PUPostLayerChange(0);
    return 1;
}

int PUInsertImageToLayer(int frame, int count)
{
    cLayer* layer = CurrentLayer();
    if (!layer || !layer->Usable() || !LayerMayGrow(layer, count))
        return 0;
    pu_InsertImageToLayer(frame, count);
    MakeUndoInsertImagesLayer(frame, count);
    PULayerChangeRedraw();
    return 1;
}

int PUInsertTweenImagesToLayer(int frame, int run, int count)
{
    cLayer* layer = CurrentLayer();
    if (!layer || !layer->Usable() || !LayerMayGrow(layer, (long long)run * count))
        return 0;
    ULOpenStack();
    // p is the image that the empty ones follow. With frame 5, run 2 and count 3, they fill 6 to
    // 8, the old frame 6 now stands at 9, and the second group fills 10 to 12. The record takes p
    // + 1 because it counts as inserting before a frame.
    int p = frame;
    for (int r = 0; r < run; ++r) {
        PUPreLayerChange();
        for (int n = 0; n < count; ++n)
            layer->AddImage(p);
        PUPostLayerChange(0);
        MakeUndoInsertImagesLayer(p + 1, count);
        p += count + 1;
    }
    ULCloseStack("Insert Images");
    PULayerChangeRedraw();
    return 1;
}

int pu_DuplicateImageSelection(int count, int first, int last)
{
    cLayer* layer = CurrentLayer();
    if (!layer || !layer->Usable())
        return 0;
    PUPreLayerChange();
    if (first <= last) {
        // Copies push the later originals back, so p steps over the image and its copies. For
        // frames 3 to 4 with count 2, copies of 3 land on 4 and 5, and the old 4 is met at 6.
        int p = first;
        for (int k = 0; k <= last - first; ++k) {
            for (int n = 0; n < count; ++n)
                layer->DuplicateImage(p);
            p += count + 1;
        }
    }
    PUPostLayerChange(0);
    return 1;
}

int PUDuplicateImageSelection(int count, int first, int last)
{
    cLayer* layer = CurrentLayer();
    if (!layer || !layer->Usable() ||
        (first <= last && !LayerMayGrow(layer, (long long)count * ((long long)last - first + 1))))
        return 0;
    pu_DuplicateImageSelection(count, first, last);
    MakeUndoDupImagesLayer(count, first, last);
    return 1;
}

// Takes the original range, not the widened one. Removing count images at p leaves one of the
// equal images there, and the next group then starts at p + 1. For 3 to 4 with count 2, frames 3
// to 8 shrink back to 3 and 4.
int pu_RemoveDuplicateImageSelection(int count, int first, int last)
{
    cLayer* layer = CurrentLayer();
    if (!layer)
        return 1;
    PUPreLayerChange();
    for (int p = first; p <= last; ++p)
        for (int n = 0; n < count; ++n)
            layer->RemoveImage(p);
    PUPostLayerChange(0);
    return 1;
}

int pu_RemoveImages(int frame, int count)
{
    cLayer* layer = CurrentLayer();
    if (!layer)
        return 1;
    PUPreLayerChange();
    for (int n = 0; n < count; ++n)
        layer->RemoveImage(frame);
    PUPostLayerChange(0);
    return 1;
}

int PURemoveImages(int frame, int count, int keep, int shift)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = CurrentLayer();
    if (!layer || !layer->Usable() || count < 1)
        return 0;
    // Only the part of the range that the layer covers is removed: removing past
    // its images would leave a range longer than its sequence.
    const long long wantedLast = static_cast<long long>(frame) + count - 1;
    if (wantedLast < layer->Start() || frame > layer->Stop())
        return 0;
    // For a layer on 10 to 20 and a request for 10 images from frame 5, wantedLast is 14, so frame
    // becomes 10 and count 5. The undo record gets these cut values.
    frame = std::max(frame, layer->Start());
    count = static_cast<int>(std::min<long long>(wantedLast, layer->Stop()) - frame + 1);

    MultiUndo_DoUndoAndCompressImage(project);
    cPackAnim* removed = keep ? AnimInitAnimEx(layer->mName, layer->mWidth, layer->mHeight) : nullptr;
    PUPreLayerChange();
    for (int n = 0; n < count; ++n) {
        // Each image is appended to the kept sequence before it is removed, so kept image i came
        // from frame + i. PUUndoRemoveImages relies on this order.
        if (removed)
            layer->PasteToAnim(frame, removed, removed->Count());
        layer->RemoveImage(frame);
    }
    // With images 10 to 12 gone from a layer on 10 to 20, the rest lie on 10 to 17; moving the
    // range by 3 puts them back on 13 to 20.
    if (shift)
        layer->Shift(count);
    PUPostLayerChange(0);
    if (removed)
        MakeUndoRemoveImagesLayer(removed, frame, count, shift);
    MultiUndo_DoUndoAndCompressImage(project);
    return 1;
}

int PUUndoRemoveImages(cPackAnim* removed, int frame, int count, int shift)
{
    cLayer* layer = CurrentLayer();
    if (!layer || !removed)
        return 1;
    PUPreLayerChange();
    // The shift is taken back first, because frame refers to the range as it stood before
    // PURemoveImages moved it.
    if (shift)
        layer->Shift(-(long long)count);
    for (int i = 0; i < count; ++i) {
        layer->PasteFromAnim(frame + i, removed, i);
        (void)layer->SetRange(layer->Start(), (long long)layer->Stop() + 1); // back to the range it had
    }
    PUPostLayerChange(0);
    return 1;
}

int pu_ReverseImages(int first, int last)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = CurrentLayer();
    if (!layer)
        return 1;
    int i = first - layer->Start();
    int j = last - layer->Start();
    PUPreLayerChange();
    if (cPackAnim* anim = layer->Anim()) {
        i = std::max(i, 0);
        j = std::min(j, anim->Count() - 1);
        // With field order 0, pairs are swapped from both ends inwards and a middle image stays
        // where it is. Otherwise even a single image needs work, since its fields are exchanged,
        // hence the test i <= j instead of i < j.
        if (project->mFieldOrder == 0) {
            for (; i < j; ++i, --j)
                cPackAnim::SwapImage(anim, i, anim, j);
        } else if (i <= j) {
            ReverseInterlaced(layer, i, j);
        }
    }
    PUPostLayerChange(0);
    return 1;
}

void PUReverseImages(int first, int last)
{
    cLayer* layer = CurrentLayer();
    if (!layer || layer->mType != kLayerAnimation)
        return;
    ULOpenStack();
    // Pending paint is recorded before the images move.
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
    MakeUndoReverseImages(first, last);
    pu_ReverseImages(first, last);
    ULCloseStack("Reverse Images Order");
    PULayerChangeRedraw();
}

// Picks the paste that suits the layer type and refuses other types. The frame limit is tested
// here for the whole sequence, so PasteIntoAnimation can extend the range one image at a time. The
// sequence is not freed here.
int PUPasteAnimToLayer(cPackAnim* seq)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = CurrentLayer();
    if (!layer || !seq)
        return 0;
    if (layer->mType == kLayerStill)
        return PasteIntoStill(seq);
    if (layer->mType == kLayerAnimation && layer->mAnim)
        return LayerMayGrow(layer, seq->Count()) ? PasteIntoAnimation(project, layer, seq) : 0;
    return 0;
}

int PUCopyCurrentImageToSelection(int first, int last)
{
    cLayer* layer = CurrentLayer();
    if (!layer || layer->mType == kLayerStill)
        return 0;
    // Frames outside the layer have no image to keep or replace.
    first = std::max(first, layer->Start());
    last = std::min(last, layer->Stop());
    if (first > last)
        return 0;
    PUPreLayerChange();
    cPackAnim* before = AnimInitAnimEx("", layer->mWidth, layer->mHeight);
    for (int f = first; f <= last; ++f)
        layer->PasteToAnim(f, before, before->Count());
    MakeUndoFilterLayer(before, first, 0);
    // The page is packed into the first frame, then the others are replaced by duplicates of it.
    // For 4 to 7, three images are removed at frame 5 and three copies of 4 follow, so the layer
    // keeps its length.
    if (HImage.page)
        layer->Compress(HImage.page, first, nullptr);
    for (int f = first + 1; f <= last; ++f)
        layer->RemoveImage(first + 1);
    for (int n = 0; n < last - first; ++n)
        layer->DuplicateImage(first);
    PUPostLayerChange(1);
    PULayerChangeRedraw();
    return 1;
}
