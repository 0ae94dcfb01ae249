/*
 * Changes a project's layer list and keeps the links, the layer count and the undo record in step.
 * PUInsertLayer and PURemoveLayer do the bare linking; creating and deleting put their steps
 * between ULOpenStack and ULCloseStack so that they form one undo group. Removal does not choose a
 * new current layer, so deleting the current one has to switch to a replacement first. A deleted
 * layer is unlinked and passed to the undo record, not freed here.
 */
#include "project/layeredit.h"

#include "core/localstring.h"
#include "platform/mousechange.h"
#include "project/editundo.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "project/workgauge.h"

#include <cstring>

namespace {

cMultiProject* ProjectOr(cMultiProject* project)
{
    return project ? project : cMultiProject::Current();
}

// Compares addresses without reading through layer, so a pointer from another project is simply
// not found.
bool Listed(cMultiProject* project, cLayer* layer)
{
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (l == layer)
            return true;
    return false;
}

// The busy pointer while an operation runs, unless pointer changes are locked.
class BusyPointer {
public:
    // Keeps what PushBusy answers so that the destructor hands it back on every way out of the
    // scope. Copying is deleted because a copy would pop a second time.
    BusyPointer() : mPrevious(nWorkGauge::PushBusy()) {}
    ~BusyPointer() { nWorkGauge::PopBusy(mPrevious); }
    BusyPointer(BusyPointer const&) = delete;
    BusyPointer& operator=(BusyPointer const&) = delete;

private:
    int mPrevious;
};

} // namespace

void PUSetLayerName(cLayer* layer, char const* name)
{
    if (!layer || !name)
        return;
    std::strncpy(layer->mName, name, cLayer::kNameSize - 1);
    // strncpy writes no terminator when the name fills the space it is given.
    layer->mName[cLayer::kNameSize - 1] = 0;
}

void PUInsertLayer(cMultiProject* project, cLayer* after, cLayer* layer)
{
    project = ProjectOr(project);
    if (!project || !layer)
        return;
    // The layer must not be linked in a list yet, since its own mLinks become the list entry.
    // mLayerCount has to change together with the links.
    VLListInsertEntry(project->mLayers, after ? &after->mLinks : nullptr, &layer->mLinks);
    ++project->mLayerCount;
    layer->mSelected = 0;
}

cLayer* PURemoveLayer(cMultiProject* project, cLayer* layer)
{
    project = ProjectOr(project);
    if (!project || !layer)
        return layer;
    // Finding the layer by its identifier proves that it is listed here. Identifier 0 is excluded
    // because PUFindLayerFromID answers the current layer for it without a search. An unlisted
    // layer comes back unchanged and the count stays.
    if (PUFindLayerFromID(project, layer->mID) == layer && layer->mID != 0) {
        VLListRemoveEntry(project->mLayers, &layer->mLinks);
        layer->mLinks = {nullptr, nullptr};
        layer->mSelected = 0;
        --project->mLayerCount;
    }
    return layer;
}

void PUFreeLayer(cLayer* layer)
{
    delete layer;
}

cLayer* PUUserNewLayer(cLayer* layer, char const* name, int above)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return nullptr;
    ASelectNew(0);
    if (!layer)
        layer = project->mCurrentLayer;
    cLayer* after = above ? PUGetPrevLayer(project, layer) : layer;
    cLayer* created = PUNewLayerEx(project, after, kLayerStill);
    if (!created)
        return nullptr;
    if (name)
        PUSetLayerName(created, name);
    ULOpenStack();
    (void)created->SetRange(project->CurrentFrame(), project->CurrentFrame()); // a frame of the project
    MakeUndoNewLayer(created);
    nProjectHooks::LPChangeCurrentLayer(created, project->CurrentFrame(), 0);
    ULCloseStack("New Layer");
    PUGenerateDisplay(1);
    return created;
}

cLayer* PUCreateNewLayer(char const* name)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return nullptr;
    cLayer* created = PUNewLayerEx(project, project->mCurrentLayer, kLayerStill);
    if (!created)
        return nullptr;
    if (name)
        PUSetLayerName(created, name);
    ULOpenStack();
    (void)created->SetRange(0, 0); // within the limits
    MakeUndoNewLayer(created);
    PUChangeCurrentLayer(created, project->CurrentFrame());
    ULCloseStack("New Layer");
    PULayerChangeRedraw();
    return created;
}

int PUUserDeleteLayer(cLayer* layer, int redraw)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    if (!layer || layer == project->mCurrentLayer)
        return PUUserDeleteCurrentLayer(redraw);
    // A layer of another project (or none) cannot be taken out of this one.
    if (!Listed(project, layer))
        return 0;
    ULOpenStack();
    // Taken before the removal, which clears the links; the undo record gets it as the layer's
    // former place.
    cLayer* above = PUGetPrevLayer(project, layer);
    PURemoveLayer(project, layer);
    MakeUndoDeleteLayer(layer, above);
    ULCloseStack("Delete Current Layer");
    if (redraw)
        PULayerChangeRedraw();
    return 1;
}

int PUUserDeleteCurrentLayer(int redraw)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current || current->Locked())
        return 0;
    BusyPointer busy;
    // Searches downwards first, then upwards, passing over locked layers. With A, B, C, D from the
    // top, B current and C locked, D is chosen; with D locked too, A.
    cLayer* replacement = nullptr;
    for (cLayer* l = PUGetNextLayer(project, current); l && !replacement; l = PUGetNextLayer(project, l))
        if (!l->Locked())
            replacement = l;
    for (cLayer* l = PUGetPrevLayer(project, current); l && !replacement; l = PUGetPrevLayer(project, l))
        if (!l->Locked())
            replacement = l;

    ULOpenStack();
    if (!replacement) {
        replacement = PUNewLayerEx(project, current, kLayerStill);
        MakeUndoNewLayer(replacement);
    }
    // Switched while the old layer is still listed, since PURemoveLayer would leave mCurrentLayer
    // pointing at an unlinked layer.
    PUChangeCurrentLayer(replacement, project->CurrentFrame());
    cLayer* above = PUGetPrevLayer(project, current);
    PURemoveLayer(project, current);
    MakeUndoDeleteLayer(current, above);
    ULCloseStack("Delete Current Layer");
    if (redraw)
        PULayerChangeRedraw();
    return 1;
}

// Gap g lies just above the layer at index g, so a gap below the current layer is lowered by one
// to name the layer it will follow. With A, B, C, D and B current, gaps 1 and 2 leave the order
// alone, gap 4 becomes 3 and gives A, C, D, B, and gap 0 puts B on top.
int PUMoveCurrentLayer(int gap, int shift)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    const int p = PUGetLayerPos(project, project->mCurrentLayer);
    if (p < gap)
        --gap;
    if (p == gap)
        return 1;
    cLayer* layer = PUFindLayerFromPos(project, p);
    cLayer* target = PUFindLayerFromPos(project, gap);
    if (!layer || !target)
        return 0;
    // Moving up, the layer goes in front of target, so it is inserted after target's predecessor;
    // null there means the top.
    if (p > gap)
        target = PUGetPrevLayer(project, target);
    // Done before relinking, so a refused range leaves the order of the list as it was.
    if (!layer->Shift(shift))
        return 0;
    PURemoveLayer(project, layer);
    PUInsertLayer(project, target, layer);
    CurrentFrameFollows(layer, shift);
    return 1;
}

int PUUserRenameLayer(cLayer* layer, char const* name)
{
    cMultiProject* project = cMultiProject::Current();
    if (!layer && project)
        layer = project->mCurrentLayer;
    if (!layer)
        return 0;
    char text[cLayer::kNameSize];
    if (!name) {
        std::memcpy(text, layer->mName, sizeof(text));
        if (nProjectHooks::HTextRequest(GetLocalString(25170), text, cLayer::kNameSize - 1) < 0)
            return 0;
        text[sizeof(text) - 1] = 0;
    } else {
        std::strncpy(text, name, sizeof(text) - 1);
        text[sizeof(text) - 1] = 0;
    }
    // The text is already cut to the field, so a long name that matches after cutting counts as
    // unchanged and causes no redraw.
    if (std::strcmp(text, layer->mName) != 0) {
        PUSetLayerName(layer, text);
        MultiProject_ImageChange(project);
        nProjectHooks::LPRedrawLayerChanged(false);
    }
    MultiProject_LayerChange(project);
    return 1;
}

int PUPasteLayerToAnim(cPackAnim* seq, int pos, cLayer* layer, int frame)
{
    if (!layer)
        layer = PUGetCurrentLayer(nullptr);
    return layer && seq ? layer->PasteToAnim(frame, seq, pos) : 0;
}
