/*
 * Records changes of layer timing, project frames and marks so that they can be undone. The slide
 * and stretch records use one swap function for both directions: it notes the present state,
 * applies the stored one and keeps the noted state for the next call. The project frame records
 * hold only a position, a count and layer indexes, and reverse or repeat the operation from these.
 * Mark moves are cUndo objects that can also keep the marks a move drops. Apart from PUMoveMarks,
 * the entry points only record, and the change itself is left to the caller.
 */
#include "project/intern/timingundo.h"

#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layertiming.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projectframes.h"
#include "project/projecthooks.h"
#include "project/selection.h"
#include "project/undolist.h"

#include <new>

namespace {

void ProxyTouchCurrent()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->ProxyTouch();
}

void ProxyChangeRange()
{
    cMultiProject* project = cMultiProject::Current();
    if (project)
        nProjectHooks::ProxyChange(project, PUFirstImage(project), PULastImage(project));
}

// "Slide Layer"
struct SlideData {
    cLayer* mLayer;
    int mStart;
};

// Serves as undo and redo. For a layer slid from 10 to 25 the record holds 10: undo notes 25,
// slides back to 10 and stores 25, which the next call uses to redo.
int SwapSlide(void* data)
{
    auto* d = static_cast<SlideData*>(data);
    ASelectNew(0);
    const int noted = PUGetLayerStart(d->mLayer);
    (void)pu_SlideLayer(d->mLayer, d->mStart); // back to a start it had
    d->mStart = noted;
    ProxyTouchCurrent();
    return 1;
}

int SizeSlide(void*)
{
    return 8;
}

void FreeSlide(void* data)
{
    delete static_cast<SlideData*>(data);
}

// "Stretch Layer"
struct StretchData {
    cLayer* mLayer;
    cPackAnim* mBefore;
    int mStart;
    int mStop;
    int mFrame;
};

int SwapStretch(void* data)
{
    auto* d = static_cast<StretchData*>(data);
    ASelectNew(0);
    // The clone and the range are taken before pu_UndoStretch, since that call changes them on the
    // layer.
    cPackAnim* copy = d->mLayer->Anim() ? d->mLayer->Anim()->Clone() : nullptr;
    const int start = d->mLayer->Start(), stop = d->mLayer->Stop();
    cMultiProject* project = cMultiProject::Current();
    const int frame = project ? project->CurrentFrame() : 0;
    pu_UndoStretch(d->mLayer, d->mStart, d->mStop, d->mFrame, d->mBefore);
    // The old pointer is overwritten without a delete: the sequence went to pu_UndoStretch, and
    // the record now owns the clone instead.
    d->mBefore = copy;
    d->mStart = start;
    d->mStop = stop;
    d->mFrame = frame;
    nProjectHooks::ProxyChange(cMultiProject::Current());
    return 1;
}

// The kept sequence is counted too, so the size can differ after each swap; a record without one
// counts 20.
int SizeStretch(void* data)
{
    auto* d = static_cast<StretchData*>(data);
    return 20 + (d->mBefore ? int(d->mBefore->StatImage(-1)) : 0);
}

void FreeStretch(void* data)
{
    auto* d = static_cast<StretchData*>(data);
    // Whichever sequence the last swap left here is freed; null, for a still layer, is harmless to
    // delete.
    delete d->mBefore;
    delete d;
}

// T must declare its frame, count and layer list in that order, because the braces fill them by
// position. The indexes are copied, so the caller's array need not outlive the record.
template <class T>
T* NewProjectFrames(int frame, int count, cArray<int> const& layers)
{
    T* d = new (std::nothrow) T{frame, count, {}};
    if (!d)
        return nullptr;
    for (int i = 0; i < layers.Count(); ++i)
        d->mLayers.Append(layers[i]);
    return d;
}

} // namespace

void MakeUndoSlideLayer(cLayer* layer, int start)
{
    auto* d = new (std::nothrow) SlideData{layer, start};
    if (!d)
        return;
    // The list may free a record it refuses through FreeSlide, so d is not used after this call.
    ULAddUndo("Slide Layer", d, SwapSlide, SwapSlide, SizeSlide, FreeSlide);
    ProxyTouchCurrent();
}

void MakeUndoStretchLayer(cLayer* layer, int start, int stop, int frame, cPackAnim* before)
{
    auto* d = new (std::nothrow) StretchData{layer, before, start, stop, frame};
    if (!d) {
        // The sequence belongs to this function from the call on, even when no record can be made.
        delete before;
        return;
    }
    ULAddUndo("Stretch Layer", d, SwapStretch, SwapStretch, SizeStretch, FreeStretch);
    nProjectHooks::ProxyChange(cMultiProject::Current());
}

int cMUDAddImagesProject::Undo(void* data)
{
    auto* d = static_cast<cMUDAddImagesProject*>(data);
    ASelectNew(0);
    // The range is taken before the frames go, and in Redo after they are back, so both directions
    // report a range that still includes them.
    ProxyChangeRange();
    pu_RemoveFramesProject(d->mFrame, d->mCount, d->mLayers);
    return 1;
}

int cMUDAddImagesProject::Redo(void* data)
{
    auto* d = static_cast<cMUDAddImagesProject*>(data);
    pu_InsertEmptyFramesProject(d->mFrame, d->mCount, d->mLayers);
    ProxyChangeRange();
    return 1;
}

int cMUDAddImagesProject::Size(void* data)
{
    return 20 + 4 * static_cast<cMUDAddImagesProject*>(data)->mLayers.Count();
}

void cMUDAddImagesProject::Free(void* data)
{
    delete static_cast<cMUDAddImagesProject*>(data);
}

int cMUDDupImagesProject::Undo(void* data)
{
    auto* d = static_cast<cMUDDupImagesProject*>(data);
    ASelectNew(0);
    nProjectHooks::ProxyChange(cMultiProject::Current());
    pu_RemoveFramesProject(d->mFrame, d->mCount, d->mLayers);
    return 1;
}

int cMUDDupImagesProject::Redo(void* data)
{
    auto* d = static_cast<cMUDDupImagesProject*>(data);
    // No images are kept in the record: redo duplicates them again from the frames in the project.
    pu_DuplicateFramesProject(d->mFrame, d->mCount, d->mLayers);
    nProjectHooks::ProxyChange(cMultiProject::Current());
    return 1;
}

int cMUDDupImagesProject::Size(void* data)
{
    return 20 + 4 * static_cast<cMUDDupImagesProject*>(data)->mLayers.Count();
}

void cMUDDupImagesProject::Free(void* data)
{
    delete static_cast<cMUDDupImagesProject*>(data);
}

void MakeUndoAddImagesProject(int frame, int count, cArray<int> const& layers)
{
    auto* d = NewProjectFrames<cMUDAddImagesProject>(frame, count, layers);
    if (!d)
        return;
    ULAddUndo("", d, cMUDAddImagesProject::Undo, cMUDAddImagesProject::Redo, cMUDAddImagesProject::Size,
              cMUDAddImagesProject::Free);
    ProxyChangeRange();
}

void MakeUndoDuplicateImagesProject(int frame, int count, cArray<int> const& layers)
{
    auto* d = NewProjectFrames<cMUDDupImagesProject>(frame, count, layers);
    if (!d)
        return;
    ULAddUndo("", d, cMUDDupImagesProject::Undo, cMUDDupImagesProject::Redo, cMUDDupImagesProject::Size,
              cMUDDupImagesProject::Free);
    nProjectHooks::ProxyChange(cMultiProject::Current());
}

// The cUndo constructor has already put the object in the undo list before these fields are set.
cMUDMoveMarks::cMUDMoveMarks(int from, int shift) : mFrom(from), mShift(shift) {}

cMUDMoveMarks::cMUDMoveMarks(int from, int shift, cArray<int> const& lostIndex, cArray<int> const& lostFrame)
    : mFrom(from), mShift(shift), mLostIndex(lostIndex), mLostFrame(lostFrame)
{
}

int cMUDMoveMarks::Size()
{
    // Each lost mark adds two ints, its place and its frame: two lost marks give 28.
    return 12 + 8 * mLostIndex.Count();
}

int cMUDMoveMarks::Undo()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 1;
    // Example: marks 5, 12, 14, 30 moved from 10 by -5 become 5, 25, with 12 and 14 lost at places
    // 1 and 2. Moving back gives 5, 30; inserting 12 at 1 and then 14 at 2 restores the list. The
    // places refer to the full list, so they fit only in ascending order.
    project->MoveMarks(mFrom, -mShift);
    // Back into their places, first place first.
    for (int i = 0; i < mLostIndex.Count(); ++i) {
        const int at = mLostIndex[i];
        if (at <= project->mMarks.Count())
            project->mMarks.Insert(at, mLostFrame[i]);
        else
            project->mMarks.Append(mLostFrame[i]);
    }
    return 1;
}

int cMUDMoveMarks::Redo()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->MoveMarks(mFrom, mShift);
    return 1;
}

// Keeps no lost marks, so its undo only shifts back; a move that can drop marks goes through
// PUMoveMarks.
void MakeUndoMoveMarks(int from, int shift)
{
    UndoAdd(new (std::nothrow) cMUDMoveMarks(from, shift));
}

void PUMoveMarks(int from, int shift)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // The lost marks are collected before the move, while their places in the list can still be
    // read. Only a negative shift can lose any.
    cArray<int> lostIndex, lostFrame;
    for (int i = 0; i < project->mMarks.Count(); ++i) {
        const int mark = project->mMarks[i];
        if (mark >= from && mark + shift < from) {
            lostIndex.Append(i);
            lostFrame.Append(mark);
        }
    }
    project->MoveMarks(from, shift);
    UndoAdd(new (std::nothrow) cMUDMoveMarks(from, shift, lostIndex, lostFrame));
}
