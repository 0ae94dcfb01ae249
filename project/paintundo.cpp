/*
 * Paint marks gather in the project's byte map, and mDirtyTileCount tells whether a step is
 * pending. Closing a step first stores the layer's old frame in mUndoAnim under a record, then
 * packs the marked tiles over the layer's frame; the other order would keep the new pixels. The
 * record callbacks find the kept frame again by its id, since positions in the sequence shift as
 * frames are added and removed.
 */
#include "project/paintundo.h"

#include "project/copyundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/undolist.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

bool sgUndoIsGood = false;

namespace {

// The data of an "Image Change" record: the kept frame, by its unique id in the
// project's undo sequence (0: none kept).
struct ImageChange {
    // Not owned: MUFree removes the one kept image from this sequence but leaves the sequence
    // itself alone.
    cPackAnim* mAnim;
    int mId;
};

void ClearMap(cMultiProject* p)
{
    if (p->mDirtyMap)
        std::memset(p->mDirtyMap, 0, std::size_t(p->mDirtyColumns) * std::size_t(p->mDirtyRows));
}

// Ends the pending step: no marks, nothing pending.
void EndStep(cMultiProject* p)
{
    ClearMap(p);
    p->mDirtyTileCount = 0;
}

int Swap(void* data)
{
    auto* change = static_cast<ImageChange*>(data);
    nProjectHooks::ToolDry(0x1000D);
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 1;
    // Marks still pending are packed first, so that the frame exchanged into the undo sequence
    // includes the latest painting and no old marks remain for the restored frame.
    MultiUndo_CompressImage(project);
    cLayer* layer = project->mCurrentLayer;
    const int frame = project->CurrentFrame();
    if (change->mId != 0 && change->mAnim && layer) {
        const int pos = change->mAnim->GetImagePos(change->mId);
        if (pos >= 0 && layer->SwapFromAnim(frame, change->mAnim, pos)) {
            // The version just taken out of the layer is what the next swap puts back.
            change->mId = change->mAnim->GetImageID(pos);
            if (HImage.undo)
                layer->Edit(HImage.undo, frame);
        }
    }
    CopyUndo(HImage.undo, HImage.page);
    project->RefreshDisplay();
    nProjectHooks::ToolDry(13);
    nProjectHooks::ProxyChange(project);
    PURedrawInterface(false);
    return 1;
}

} // namespace

void MultiUndo_SetZone(int x0, int y0, int x1, int y1)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    cMultiProject* p = cMultiProject::Current();
    if (!p || !p->mDirtyMap)
        return;
    int c0 = x0 >> 6, r0 = y0 >> 6, c1 = x1 >> 6, r1 = y1 >> 6;
    // Tested before the clamping below, which would otherwise turn a rectangle wholly outside into
    // marks on the edge tiles.
    if (c0 >= p->mDirtyColumns || r0 >= p->mDirtyRows || c1 < 0 || r1 < 0)
        return;
    if (c0 < 0)
        c0 = 0;
    if (r0 < 0)
        r0 = 0;
    if (c1 >= p->mDirtyColumns)
        c1 = p->mDirtyColumns - 1;
    if (r1 >= p->mDirtyRows)
        r1 = p->mDirtyRows - 1;
    for (int r = r0; r <= r1; ++r)
        std::memset(p->mDirtyMap + std::size_t(r) * std::size_t(p->mDirtyColumns) + c0, 1,
                    std::size_t(c1 - c0 + 1));
    // Counts marking calls, not tiles: x 60 to 130 with y 0 to 10 sets the bytes of columns 0 to 2
    // in row 0, yet adds 1. The other functions only test it for zero.
    ++p->mDirtyTileCount;
    ++p->mEdits;
}

int MultiUndo_DoUndoAndCompressImage(cMultiProject* project)
{
    cMultiProject* p = project ? project : cMultiProject::Current();
    if (!p || p->mDirtyTileCount == 0)
        return 1;
    p->ImageChanged();
    if (!p->CurrentImageIsEditable()) {
        EndStep(p);
        return 1;
    }
    cLayer* layer = p->mCurrentLayer;
    const int frame = p->CurrentFrame();
    const bool inRange = layer->Contains(frame);
    // Id 0 stays when the layer does not contain the frame or there is no undo sequence; undo,
    // size and free then skip the image work.
    auto* change = new (std::nothrow) ImageChange{p->mUndoAnim, 0};
    if (!change)
        return 0;
    // The layer still holds the frame from before the step: keep it, sharing its tiles.
    if (inRange && p->mUndoAnim)
        change->mId = layer->PasteToAnim(frame, p->mUndoAnim, 0);
    ULAddUndo("Image Change", change, MUUndo, MURedo, MUSize, MUFree);
    if (inRange && !MultiUndo_CompressImage(p))
        return 0;
    EndStep(p);
    return 1;
}

int MultiUndo_CompressImage(cMultiProject* project)
{
    cMultiProject* p = project ? project : cMultiProject::Current();
    if (!p || p->mDirtyTileCount == 0)
        return 1;
    // When the image is not editable nothing is packed and the marks are dropped. When Compress
    // fails, the count stays nonzero, so a later call tries again.
    if (p->CurrentImageIsEditable() &&
        !p->mCurrentLayer->Compress(HImage.page, p->CurrentFrame(), p->mDirtyMap))
        return 0;
    EndStep(p);
    return 1;
}

int MultiUndo_Restart()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return 1;
    // Records point straight at this sequence, and MUFree calls into it, so none may outlive it.
    delete p->mUndoAnim;
    p->mUndoAnim = AnimInitAnimEx("Undo", p->mWidth, p->mHeight);
    return 1;
}

int MUStart()
{
    if (!sgUndoIsGood) {
        MultiUndo_Restart();
        sgUndoIsGood = true;
    }
    return 1;
}

void MUCancel() {}

int MultiUndo_LayerChange()
{
    return 0;
}

int MultiUndo_ShutDown()
{
    return 1;
}

int MUUndo(void* data)
{
    return Swap(data);
}

int MURedo(void* data)
{
    return Swap(data);
}

int MUSize(void* data)
{
    auto* change = static_cast<ImageChange*>(data);
    if (change->mId == 0 || !change->mAnim)
        return 0;
    const int pos = change->mAnim->GetImagePos(change->mId);
    if (pos < 0)
        return 0;
    // Tiles shared with other images are divided among their users, so the answer can change as
    // the layer is painted. It is capped at INT_MAX to fit the int result.
    const std::int64_t size = change->mAnim->StatImage(pos);
    return size > INT_MAX ? INT_MAX : int(size);
}

void MUFree(void* data)
{
    auto* change = static_cast<ImageChange*>(data);
    if (change->mId != 0 && change->mAnim) {
        const int pos = change->mAnim->GetImagePos(change->mId);
        if (pos != -1)
            change->mAnim->RemoveImage(pos);
    }
    delete change;
}
