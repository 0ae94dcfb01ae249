// Undo records of image edits of the current layer.
#include "project/editundo.h"

#include "project/copyundo.h"
#include "project/himage.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/paintundo.h"
#include "project/projecthooks.h"
#include "project/selection.h"
#include "project/undolist.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace {

// Null both without a current project and for a project that has no current layer, so callers need
// only one test.
cLayer* CurrentLayer()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mCurrentLayer : nullptr;
}

// Without a project this answers 0, which is also a valid frame number, so the result cannot show
// that a project exists.
int CurrentImage()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->CurrentFrame() : 0;
}

// Every frame of the current project may show something else now.
void AllFramesChanged()
{
    if (cMultiProject* project = cMultiProject::Current())
        nProjectHooks::ProxyChange(project);
}

void Touch()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->ProxyTouch();
}

// The size callbacks answer an int, so a sum above INT_MAX is cut to INT_MAX instead of wrapping
// to a negative size. A null sequence adds nothing: PackedSize(12, nullptr) is 12.
int PackedSize(int base, cPackAnim* seq)
{
    const std::int64_t bytes = base + (seq ? seq->StatImage(-1) : 0);
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

// Free callback for records that own nothing beyond themselves. The cast gives delete the real
// type back, since deleting through a void pointer is undefined.
template <class T>
void FreePlain(void* d)
{
    delete static_cast<T*>(d);
}

// Images of a frame range before a filter changed them.
struct FilterImages {
    // Owned by the record. It holds the side of the edit that the layer does not show: the
    // unfiltered images at first, the filtered ones after an undo.
    cPackAnim* before;
    // Frame of the layer that image 0 of the sequence belongs to.
    int first;
};

// Serves as both undo and redo: each call exchanges the layer's images with the record's, so a
// second call restores what the first one replaced.
int SwapFiltered(void* d)
{
    auto* r = static_cast<FilterImages*>(d);
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = CurrentLayer();
    if (!layer)
        return 1;
    MultiUndo_CompressImage(project);
    // Image k of the record pairs with frame first + k. With first 10 and three images, frames 10,
    // 11 and 12 trade places with images 0, 1 and 2.
    for (int k = 0; k < r->before->Count(); ++k)
        layer->SwapFromAnim(r->first + k, r->before, k);
    // This has to follow the swap, because the current frame is taken from the layer and would
    // otherwise be the image just exchanged away.
    if (HImage.undo && HImage.page) {
        layer->Edit(HImage.undo, project->CurrentFrame());
        CopyUndo(HImage.undo, HImage.page);
    }
    AllFramesChanged();
    return 1;
}

int FilterSize(void* d)
{
    auto* r = static_cast<FilterImages*>(d);
    return PackedSize(12, r->before);
}

void FilterFree(void* d)
{
    auto* r = static_cast<FilterImages*>(d);
    delete r->before;
    delete r;
}

// Images added after the current frame.
struct AddedImages {
    int count;
    int duplicate;
};

// The record holds no position: the images are taken from behind the frame that is current when
// the undo runs. With frame 5 current and a count of 3, frames 6 to 8 go, so the current frame
// must be the one they were added after.
int UndoAdd(void* d)
{
    auto* r = static_cast<AddedImages*>(d);
    ASelectNew(0);
    AllFramesChanged();
    pu_RemoveImages(CurrentImage() + 1, r->count);
    return 1;
}

int RedoAdd(void* d)
{
    auto* r = static_cast<AddedImages*>(d);
    ASelectNew(0);
    pu_AddImageToLayer(r->count, r->duplicate);
    AllFramesChanged();
    return 1;
}

// Two ints and nothing owned, so the size is constant.
int Size8(void*)
{
    return 8;
}

// Empty images inserted at a frame.
struct InsertedImages {
    int frame;
    int count;
};

// Unlike added images, these are found by the recorded frame, so the result does not depend on
// which frame is current.
int UndoInsert(void* d)
{
    auto* r = static_cast<InsertedImages*>(d);
    ASelectNew(0);
    AllFramesChanged();
    pu_RemoveImages(r->frame, r->count);
    return 1;
}

int RedoInsert(void* d)
{
    auto* r = static_cast<InsertedImages*>(d);
    ASelectNew(0);
    pu_InsertImageToLayer(r->frame, r->count);
    AllFramesChanged();
    return 1;
}

// Copies of each image of a range.
struct DuplicatedImages {
    int count;
    int first;
    int last;
};

// Needs the same count and range that made the copies, because both directions work out the
// affected frames from these three numbers.
int UndoDuplicate(void* d)
{
    auto* r = static_cast<DuplicatedImages*>(d);
    ASelectNew(0);
    pu_RemoveDuplicateImageSelection(r->count, r->first, r->last);
    AllFramesChanged();
    return 1;
}

int RedoDuplicate(void* d)
{
    auto* r = static_cast<DuplicatedImages*>(d);
    ASelectNew(0);
    pu_DuplicateImageSelection(r->count, r->first, r->last);
    AllFramesChanged();
    return 1;
}

int Size12(void*)
{
    return 12;
}

// Pasted images; kept while undone.
struct PastedImages {
    int first;
    int last;
    // Null until the first undo and again after each redo, so the pixels are held here only while
    // the layer lacks them.
    cPackAnim* kept;
};

// Saves the pasted images into the record and then removes them from the layer. The redo has no
// other source for them.
int UndoPaste(void* d)
{
    auto* r = static_cast<PastedImages*>(d);
    ASelectNew(0);
    cLayer* layer = CurrentLayer();
    delete r->kept;
    r->kept = AnimInitAnimEx("Undo Paste", layer ? layer->mWidth : 0, layer ? layer->mHeight : 0);
    // Copying must come before the removal below, which takes these frames out of the layer.
    // Appending at Count() keeps them in frame order.
    if (layer)
        for (int f = r->first; f <= r->last; ++f)
            PUPasteLayerToAnim(r->kept, r->kept->Count(), layer, f);
    AllFramesChanged();
    // Both ends belong to the range: first 4 and last 6 remove three images.
    pu_RemoveImages(r->first, r->last - r->first + 1);
    return 1;
}

// Pastes the kept images back and then drops them. The next undo collects them again from the
// layer, so edits made to that range in between are not lost.
int RedoPaste(void* d)
{
    auto* r = static_cast<PastedImages*>(d);
    ASelectNew(0);
    if (r->kept) {
        PUPasteAnimToLayer(r->kept);
        delete r->kept;
        r->kept = nullptr;
    }
    AllFramesChanged();
    return 1;
}

int PasteSize(void* d)
{
    return PackedSize(12, static_cast<PastedImages*>(d)->kept);
}

void PasteFree(void* d)
{
    auto* r = static_cast<PastedImages*>(d);
    delete r->kept;
    delete r;
}

// Removed images, kept by the record.
struct RemovedImages {
    int first;
    int count;
    int shift;
    // Owned by the record and kept through undo and redo alike, so the same images serve each
    // later undo.
    cPackAnim* removed;
};

// The sequence is lent to the call and stays in the record, where the size and free callbacks
// still use it.
int UndoRemove(void* d)
{
    auto* r = static_cast<RemovedImages*>(d);
    ASelectNew(0);
    PUUndoRemoveImages(r->removed, r->first, r->count, r->shift);
    AllFramesChanged();
    return 1;
}

int RedoRemove(void* d)
{
    auto* r = static_cast<RemovedImages*>(d);
    ASelectNew(0);
    PURemoveImages(r->first, r->count, 0, r->shift);
    AllFramesChanged();
    return 1;
}

int RemoveSize(void* d)
{
    return PackedSize(16, static_cast<RemovedImages*>(d)->removed);
}

void RemoveFree(void* d)
{
    auto* r = static_cast<RemovedImages*>(d);
    delete r->removed;
    delete r;
}

// A reversed range; in an interlaced project the images of the other order are
// kept, because reversing there also changes the pixels.
struct ReversedImages {
    int first;
    int last;
    // Null selects the plain path, in which undo and redo simply reverse the range again.
    cPackAnim* kept;
};

// The layer's images first..last as a new sequence sharing their pixels.
cPackAnim* CopyRange(cLayer* layer, int first, int last)
{
    // A sequence counts from the layer's start: with a start of 10, frame 12 is image 2. Each
    // image goes to the end of the copy, so the order stays that of the layer.
    cPackAnim* anim = layer->mAnim;
    cPackAnim* copy = AnimInitAnimEx("", anim->Width(), anim->Height());
    for (int f = first; f <= last; ++f)
        cPackAnim::PasteImage(anim, f - layer->Start(), copy, copy->Count());
    return copy;
}

// Undo and redo in one. Without kept images, reversing the range a second time gives the old order
// back. With them, the layer's range and the record's sequence change places.
int SwapReversed(void* d)
{
    auto* r = static_cast<ReversedImages*>(d);
    cLayer* layer = CurrentLayer();
    if (!r->kept) {
        pu_ReverseImages(r->first, r->last);
        AllFramesChanged();
        return 1;
    }
    if (!layer || !layer->mAnim)
        return 1;
    PUPreLayerChange();
    // Taken before anything is removed, as it becomes the record's content for the opposite
    // direction.
    cPackAnim* now = CopyRange(layer, r->first, r->last);
    const int at = r->first - layer->Start();
    // The index stays the same because later images move down by one after each removal. With a
    // start of 10 and first 12, image 2 is removed once for each image of the range.
    for (int n = 0; n < now->Count(); ++n)
        layer->mAnim->RemoveImage(at);
    for (int k = 0; k < r->kept->Count(); ++k)
        cPackAnim::PasteImage(r->kept, k, layer->mAnim, at + k);
    // Only now can the old sequence go, since the loop above was still pasting from it.
    delete r->kept;
    r->kept = now;
    PUPostLayerChange(0);
    AllFramesChanged();
    return 1;
}

int ReverseSize(void* d)
{
    return PackedSize(12, static_cast<ReversedImages*>(d)->kept);
}

void ReverseFree(void* d)
{
    auto* r = static_cast<ReversedImages*>(d);
    delete r->kept;
    delete r;
}

} // namespace

// Takes over the sequence: it belongs to the record from here on, or is deleted when the record
// cannot be allocated. In that case the filter has no undo.
void MakeUndoFilterLayer(cPackAnim* before, int first, int quiet)
{
    auto* r = new (std::nothrow) FilterImages{before, first};
    if (!r) {
        delete before;
        return;
    }
    ULAddUndo("Filter Layer", r, SwapFiltered, SwapFiltered, FilterSize, FilterFree);
    // Only the touch is left out when quiet is set; the record is added either way.
    if (!quiet)
        Touch();
}

void MakeUndoAddImagesLayer(int count, int duplicate)
{
    auto* r = new (std::nothrow) AddedImages{count, duplicate};
    if (!r)
        return;
    ULAddUndo("Add Images", r, UndoAdd, RedoAdd, Size8, FreePlain<AddedImages>);
    AllFramesChanged();
}

void MakeUndoInsertImagesLayer(int frame, int count)
{
    auto* r = new (std::nothrow) InsertedImages{frame, count};
    if (!r)
        return;
    ULAddUndo("Insert Images", r, UndoInsert, RedoInsert, Size8, FreePlain<InsertedImages>);
    AllFramesChanged();
}

void MakeUndoDupImagesLayer(int count, int first, int last)
{
    auto* r = new (std::nothrow) DuplicatedImages{count, first, last};
    if (!r)
        return;
    ULAddUndo("Duplicate Images", r, UndoDuplicate, RedoDuplicate, Size12,
              FreePlain<DuplicatedImages>);
    AllFramesChanged();
}

// No images are copied here. The record costs 12 bytes until the first undo fills its sequence.
void MakeUndoPasteImagesLayer(int first, int last)
{
    auto* r = new (std::nothrow) PastedImages{first, last, nullptr};
    if (!r)
        return;
    ULAddUndo("Paste Images", r, UndoPaste, RedoPaste, PasteSize, PasteFree);
    AllFramesChanged();
}

// Takes over the removed images, even on failure: without a record to hold them they are deleted
// here.
void MakeUndoRemoveImagesLayer(cPackAnim* removed, int first, int count, int shift)
{
    auto* r = new (std::nothrow) RemovedImages{first, count, shift, removed};
    if (!r) {
        delete removed;
        return;
    }
    ULAddUndo("Remove Images", r, UndoRemove, RedoRemove, RemoveSize, RemoveFree);
    AllFramesChanged();
}

// Must run while the layer still has its old order, because the copy made here is what the first
// undo puts back.
void MakeUndoReverseImages(int first, int last)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = CurrentLayer();
    cPackAnim* kept = nullptr;
    // The range is cut to the layer as the reversal cuts it.
    if (layer) {
        // For a layer covering 10 to 20, a request for 5 to 15 becomes 10 to 15. Without a layer
        // the range is recorded as given.
        first = std::max(first, layer->Start());
        last = std::min(last, layer->Stop());
    }
    // A range left empty by the cut keeps no copy, nor does a project whose field order is 0.
    if (project && project->mFieldOrder != 0 && layer && layer->mAnim && first <= last)
        kept = CopyRange(layer, first, last);
    auto* r = new (std::nothrow) ReversedImages{first, last, kept};
    if (!r) {
        delete kept;
        return;
    }
    ULAddUndo("Reverse Images", r, SwapReversed, SwapReversed, ReverseSize, ReverseFree);
    AllFramesChanged();
}
