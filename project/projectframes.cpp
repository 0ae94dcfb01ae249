#include "project/projectframes.h"

#include "project/editundo.h"
#include "project/framelimit.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerfind.h"
#include "project/layeredit.h"
#include "project/layerrules.h"
#include "project/layertiming.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/intern/timingundo.h"
#include "project/undolist.h"

#include <algorithm>

namespace {

// The positions of the unlocked layers, top first.
cArray<int> UnlockedLayers(cMultiProject* project)
{
    cArray<int> positions;
    int index = 0;
    for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer), ++index)
        if (!layer->Locked())
            positions.Append(index);
    return positions;
}

using tAddFrames = int (*)(int, int, cArray<int> const&);
using tMakeUndo = void (*)(int, int, cArray<int> const&);

void AddFramesProject(int frame, int count, char const* name, tMakeUndo makeUndo, tAddFrames add)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || count < 1)
        return;
    // Every unlocked layer the frame touches or precedes ends count frames later.
    long long last = frame;
    for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
        if (!layer->Locked() && frame <= (long long)layer->Stop() + 1)
            last = std::max<long long>(last, layer->Stop());
    if (!AllowFrameRange(frame, last + count))
        return;
    ULOpenStack();
    PUMoveMarks(frame, count);
    const cArray<int> positions = UnlockedLayers(project);
    makeUndo(frame, count, positions);
    add(frame, count, positions);
    ULCloseStack(name);
    PULayerChangeRedraw();
}

// Inserts count images at frame into every listed layer that the frame touches
// (start <= frame <= stop + 1, or within the range when a copy of the image at the
// frame is needed); layers after the frame move later.
int AddFrames(int frame, int count, cArray<int> const& layers, bool duplicate)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    PUPreLayerChange();
    for (int i = 0; i < layers.Count(); ++i) {
        cLayer* layer = PUFindLayerFromPos(project, layers[i]);
        if (!layer)
            continue;
        if (layer->Start() <= frame && frame <= layer->Stop() + 1) {
            // An animation has no image at the frame after its last one to copy.
            if (duplicate && frame > layer->Stop() && layer->mType == kLayerAnimation)
                continue;
            for (int n = 0; n < count; ++n)
                if (duplicate)
                    layer->DuplicateImage(frame);
                else
                    layer->AddImage(frame - 1);
        } else if (frame < layer->Start()) {
            layer->Shift(count);
        }
    }
    PUPostLayerChange(0);
    return 1;
}

} // namespace

int pu_InsertEmptyFramesProject(int frame, int count, cArray<int> const& layers)
{
    return AddFrames(frame, count, layers, false);
}

int pu_DuplicateFramesProject(int frame, int count, cArray<int> const& layers)
{
    return AddFrames(frame, count, layers, true);
}

void PUInsertEmptyFramesProject(int frame, int count)
{
    AddFramesProject(frame, count, "Insert Image", MakeUndoAddImagesProject, pu_InsertEmptyFramesProject);
}

void PUDuplicateFramesProject(int frame, int count)
{
    AddFramesProject(frame, count, "Duplicate Image", MakeUndoDuplicateImagesProject, pu_DuplicateFramesProject);
}

int pu_RemoveFramesProject(int frame, int count, cArray<int> const& layers)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    PUPreLayerChange();
    for (int i = 0; i < layers.Count(); ++i) {
        cLayer* layer = PUFindLayerFromPos(project, layers[i]);
        if (!layer)
            continue;
        if (frame < layer->Start()) {
            layer->Shift(-(long long)count);
        } else if (frame <= layer->Stop()) {
            // Never past the last image, and never the last image itself.
            for (int n = 0; n < count && frame <= layer->Stop(); ++n) {
                layer->RemoveImage(frame);
                if (layer->Stop() < layer->Start()) {
                    layer->AddImage(layer->Start());
                    break;
                }
            }
        }
    }
    PUPostLayerChange(0);
    return 1;
}

int PURemoveFramesProject(int frame, int count)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mCurrentLayer || count < 1)
        return 0;
    cLayer* current = project->mCurrentLayer;
    if (!current->Usable())
        return 0;
    const int end = frame + count;
    ULOpenStack();
    PUMoveMarks(frame, -count);
    cLayer* chosen = current;

    cLayer* next = nullptr;
    for (cLayer* layer = project->FirstLayer(); layer; layer = next) {
        next = cMultiProject::NextLayer(layer);
        if (layer->Locked())
            continue;
        const int start = layer->Start(), stop = layer->Stop();
        if (start >= end || frame > stop) {
            // Wholly after the range: moves earlier, recorded so that undo puts it back.
            if (frame < start)
                (void)PUSlideLayer(layer, start - count); // earlier, not before frame: allowed
        } else if (frame >= start && !(frame <= start && end - 1 >= stop)) {
            // The range starts inside the layer.
            PUChangeCurrentLayer(layer, project->CurrentFrame());
            PURemoveImages(frame, std::min(count, stop - frame + 1), 1, 0);
        } else if (frame <= start && end - 1 >= stop) {
            // Wholly inside the range.
            if (layer == chosen) {
                cLayer* below = cMultiProject::NextLayer(layer);
                chosen = below ? below : PUGetPrevLayer(project, layer);
            }
            PUUserDeleteLayer(layer, 0);
        } else {
            // Starts inside the range and ends after it: loses the images inside the
            // range, then starts at the range's first frame.
            PUChangeCurrentLayer(layer, project->CurrentFrame());
            PURemoveImages(start, end - start, 1, 0);
            (void)PUSlideLayer(layer, frame); // earlier, to a frame the project holds
        }
    }
    if (chosen)
        PUChangeCurrentLayer(chosen, std::clamp(project->CurrentFrame(), chosen->Start(), chosen->Stop()));
    ULCloseStack("Remove Project Image");
    PULayerChangeRedraw();
    return 1;
}
