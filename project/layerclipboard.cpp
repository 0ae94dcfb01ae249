/*
 * Moves layers and images between the project and the clipboard as independent copies, and
 * duplicates layers in place. The copy calls close pending paint first, so that the copies include
 * it, then build a layer list or an image sequence and pass it to the clipboard with the function
 * that frees it. Pasting layers copies them once more, which leaves the clipboard's own list
 * intact for another paste. Pastes and duplicates run inside one undo group, with a step recorded
 * for each layer after it is inserted.
 */
#include "project/layerclipboard.h"

#include "core/localstring.h"
#include "core/vllist.h"
#include "core/warn.h"
#include "project/clipboard.h"
#include "project/intern/cropanim.h"
#include "project/editundo.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Appends a copy of the layer to the list; false when it cannot be made.
bool AppendCopy(VLListHeader* list, cLayer* layer)
{
    cLayer* copy = new (std::nothrow) cLayer(*layer);
    if (!copy)
        return false;
    VLListInsertFin(list, &copy->mLinks);
    return true;
}

// A layer copy for the current project.
cLayer* CopyFor(cMultiProject* project, cLayer* layer)
{
    // The copy is pointed at the receiving project, because a layer from the clipboard may come
    // from another one.
    cLayer* copy = new (std::nothrow) cLayer(*layer);
    if (copy)
        copy->mProject = project;
    return copy;
}

int FrameCount(cLayer const* layer)
{
    // This is the layer's share of the progress gauge: two still layers and an animation of 10
    // images make a total of 12.
    return layer->mType == kLayerAnimation && layer->Anim() ? layer->Anim()->Count() : 1;
}

// A layer of another size made anew in the current project's size above the
// current layer; null when it cannot be made.
cLayer* PasteResized(cMultiProject* project, cLayer* clip, RGBABlock* block, RGBABlock* work, int done, int total,
                     bool* stopped)
{
    cLayer* layer = PUNewLayer(project, PUGetPrevLayer(project, project->mCurrentLayer));
    if (!layer)
        return nullptr;
    (void)layer->SetRange(clip->Start(), clip->Stop()); // a layer's range: within the limits
    std::strncpy(layer->mName, clip->mName, cLayer::kNameSize - 1);
    // strncpy writes no terminator when the source fills the whole length, so the last byte is set
    // by hand.
    layer->mName[cLayer::kNameSize - 1] = 0;
    layer->mDensity = clip->mDensity;
    layer->mThumbnail = clip->mThumbnail;
    if (clip->mType == kLayerStill) {
        clip->DisplayRead(block, clip->Start());
        // A still image is cropped or padded, not scaled: the part common to both sizes is copied
        // from position 0, 0. A 1920 x 1080 clip in a 1280 x 720 project keeps a 1280 x 720 part;
        // in a larger project, the clearing keeps the remainder empty.
        work->Clear();
        HCopyBlock(block, 0, 0, work, 0, 0, std::min(block->width, work->width),
                   std::min(block->height, work->height));
        // Stored at the new layer's first frame: a frame outside its range keeps nothing.
        layer->Compress(work, layer->Start(), nullptr);
    } else if (clip->mType == kLayerAnimation && clip->Anim()) {
        cPackAnim* seq = AnimInitAnimEx("", project->mWidth, project->mHeight);
        // A stop keeps the images made so far.
        *stopped = !PUResizeAnim(clip->Anim(), seq, 2, block, work, done, total);
        layer->ConvertToAnim(seq);
    }
    return layer;
}

} // namespace

void clFreeImages(void* data)
{
    delete static_cast<cPackAnim*>(data);
}

void clFreeLayers(void* data)
{
    auto* list = static_cast<VLListHeader*>(data);
    if (!list)
        return;
    while (VLListEntry* entry = list->mFirst) {
        // The links lie inside the layer, so the entry must leave the list before its layer is
        // freed. Reading mFirst anew each time avoids touching a freed entry.
        VLListRemoveEntry(list, entry);
        PUFreeLayer(LayerOf(entry));
    }
    VLListFreeHeader(list);
}

int CLCopyLayer(cLayer* layer)
{
    PUFixCurrentImage();
    if (!layer)
        return 0;
    VLListHeader* list = VLListAllocHeader();
    if (!list)
        return 0;
    if (!AppendCopy(list, layer)) {
        clFreeLayers(list);
        return 0;
    }
    // The list is handed over together with its release function, so it must not be freed here
    // afterwards.
    return ACBPutData(kClipLayers, clFreeLayers, list);
}

int CLCopyLayers()
{
    PUFixCurrentImage();
    cMultiProject* project = cMultiProject::Current();
    VLListHeader* list = VLListAllocHeader();
    if (!list)
        return 0;
    // The layers chosen are the selected ones of a layer selection.
    if (project && ASelectType() == ASelect::kLayers)
        for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
            if (layer->mSelected && !AppendCopy(list, layer)) {
                // A partial list is dropped as a whole, before the clipboard is touched, so its
                // former item stays.
                clFreeLayers(list);
                return 0;
            }
    return ACBPutData(kClipLayers, clFreeLayers, list);
}

int CLCopyImages(int first, int last)
{
    PUFixCurrentImage();
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (!layer)
        return 0;
    cPackAnim* seq = AnimInitAnim(GetLocalString(25180));
    if (!seq)
        return 0;
    // Inserting at Count() appends, which keeps the frame order: frames 3 to 5 become images 0, 1
    // and 2.
    for (int f = first; f <= last; ++f)
        if (!PUPasteLayerToAnim(seq, seq->Count(), layer, f)) {
            delete seq;
            HWarn(GetLocalString(25181));
            return 0;
        }
    return ACBPutData(kClipImages, clFreeImages, seq);
}

int CLPasteImages()
{
    if (ACBGetType() != kClipImages)
        return 0;
    PUFixCurrentImage();
    cMultiProject* project = cMultiProject::Current();
    auto* seq = static_cast<cPackAnim*>(ACBGetData());
    if (!project || !project->mCurrentLayer || !seq)
        return 0;
    // Frame and count are read before the paste, so the undo range describes where it began: 4
    // images pasted at frame 10 cover 10 to 13.
    const int frame = project->CurrentFrame();
    const int count = seq->Count();
    ULOpenStack();
    const int result = PUPasteAnimToLayer(seq);
    // An empty sequence would give a range ending before its start, so it records no step; neither
    // does a paste into a layer that is not an animation.
    if (result && count > 0 && project->mCurrentLayer->mType == kLayerAnimation)
        MakeUndoPasteImagesLayer(frame, frame + count - 1);
    ULCloseStack(GetLocalString(25182));
    return count * result;
}

int CLDuplicateLayer()
{
    PUFixCurrentImage();
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mCurrentLayer)
        return 0;
    ULOpenStack();
    int duplicated = 0;
    if (nProjectHooks::ReturnLSel()) {
        for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer)) {
            if (!layer->mSelected)
                continue;
            cLayer* copy = CopyFor(project, layer);
            if (!copy)
                break;
            // The copy goes in before its layer in the list, behind the walk, so the loop does not
            // meet it and duplicate it again.
            PUInsertLayer(project, PUGetPrevLayer(project, layer), copy);
            MakeUndoNewLayer(copy);
            ++duplicated;
        }
    }
    // Reached with no selected layer, and also when the very first copy could not be made.
    // Inserting after the current layer puts this copy below it.
    if (duplicated == 0) {
        cLayer* current = project->mCurrentLayer;
        if (cLayer* copy = CopyFor(project, current)) {
            PUInsertLayer(project, current, copy);
            MakeUndoNewLayer(copy);
            PUChangeCurrentLayer(copy, project->CurrentFrame());
        }
    }
    return ULCloseStack("Duplicate Layers");
}

int CLPasteLayers()
{
    auto* list = static_cast<VLListHeader*>(ACBGetData());
    if (ACBGetType() != kClipLayers || !list || !list->mFirst)
        return 0;
    PUFixCurrentImage();
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mCurrentLayer)
        return 0;
    cLayer* current = project->mCurrentLayer;
    cLayer* first = LayerOf(list->mFirst);
    RGBABlock* block = nullptr;
    RGBABlock* work = nullptr;
    int total = 0;
    // The first layer of the list decides whether resizing is prepared, and its size fixes the
    // reading block. A later layer that matches neither the current layer nor that block is passed
    // over.
    if (first->mWidth != current->mWidth || first->mHeight != current->mHeight) {
        block = AllocBlock(first->mWidth, first->mHeight);
        work = AllocBlock(project->mWidth, project->mHeight);
        // The buffers are obtained before the undo group and the gauge are opened, so this failure
        // has nothing else to close.
        if (!block || !work) {
            rgbablock_free(block);
            rgbablock_free(work);
            return 0;
        }
        nProjectHooks::ToolDry(0);
        for (VLListEntry* e = list->mFirst; e; e = e->mNext)
            total += FrameCount(LayerOf(e));
        if (total > 1)
            nWorkGauge::On(GetLocalString(25186));
    }

    ULOpenStack();
    int done = 0;
    bool stopped = false;
    for (VLListEntry* e = list->mFirst; e; e = e->mNext) {
        cLayer* clip = LayerOf(e);
        cLayer* pasted = nullptr;
        if (clip->mWidth == current->mWidth && clip->mHeight == current->mHeight) {
            pasted = CopyFor(project, clip);
            // Each copy goes directly above the same current layer, and so below those pasted
            // before it: clipboard layers A, B end up as A, B, current, in their original order.
            if (pasted)
                PUInsertLayer(project, PUGetPrevLayer(project, current), pasted);
        } else if (block && clip->mWidth == block->width && clip->mHeight == block->height) {
            pasted = PasteResized(project, clip, block, work, done, total, &stopped);
            done += FrameCount(clip);
        }
        if (!pasted)
            continue;
        // The step is recorded before the test for a stop, so a layer kept after an interrupted
        // resize can still be undone.
        MakeUndoNewLayer(pasted);
        if (stopped || (block && total > 1 && nWorkGauge::Trace(done, total)))
            break;
    }
    ULCloseStack("Paste Layers");
    if (block) {
        rgbablock_free(block);
        rgbablock_free(work);
        // The same total > 1 test guarded switching the gauge on, so the two calls stay paired.
        if (total > 1)
            nWorkGauge::Off();
    }
    return 1;
}
