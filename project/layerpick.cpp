/*
 * Goes from the picture to layers: picks the layer under a point, copies the selected part of the
 * current layer into a new one, and draws layer icons. Picking and copying get their pixels
 * through PUCopyProjectLayerImage, which needs a block of exactly the project's size. The
 * project's mWork and mIcon blocks are shared working space, so their contents last only until the
 * next use.
 */
#include "project/layerpick.h"

#include "blend/selectionmask.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "formats/layericonratio.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/layerrules.h"
#include "project/mergeselection.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/paintundo.h"
#include "project/projecthooks.h"
#include "raster/rgbablock.h"

#include <string>
#include <vector>

namespace {

// Checks the upper bounds only; x and y must not be negative, which PUPickLayer ensures before it
// calls. An alpha of 10 still counts as transparent, 11 as opaque.
bool Opaque(RGBABlock const* block, int x, int y)
{
    return block && x < block->width && y < block->height &&
           nPixel::Alpha(block->pixels[static_cast<long>(y) * block->width + x]) > 10;
}

// The candidate the user chooses from a popup; null when dismissed.
cLayer* Choose(std::vector<cLayer*> const& candidates)
{
    PopTool* pop = nProjectHooks::AllocPopTool();
    if (!pop)
        return nullptr;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // A layer without a name gets a general text so that its line is not blank. The index i is
        // what comes back as the choice.
        char const* name = candidates[i]->mName[0] ? candidates[i]->mName : GetLocalString(25090);
        nProjectHooks::PopToolAddLine(pop, name, static_cast<int>(i), 0, nullptr);
    }
    const int chosen = nProjectHooks::AIOpenPopup(nProjectHooks::PopToolGetPop(pop), 0);
    nProjectHooks::FreePopTool(pop);
    // The range check turns a dismissed popup, or any other value that is no index, into null.
    return chosen >= 0 && chosen < static_cast<int>(candidates.size()) ? candidates[chosen] : nullptr;
}

ByteBlock const* MaskOf(SelectionMask const* mask)
{
    return mask ? mask->mask : nullptr;
}

} // namespace

cLayer* PUPickLayer(int x, int y)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || x < 0 || y < 0 || x >= project->mWidth || y >= project->mHeight)
        return nullptr;
    std::vector<cLayer*> candidates;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        if (l->mFlags & (kLayerHidden | kLayerLocked))
            continue;
        // The current layer is tested in the page being edited; the others are first copied into
        // mWork, one after another, each overwriting the last.
        RGBABlock* shown = HImage.page;
        if (l != project->mCurrentLayer) {
            shown = project->mWork;
            if (!PUCopyProjectLayerImage(project, l, project->CurrentFrame(), shown))
                continue;
        }
        if (Opaque(shown, x, y))
            candidates.push_back(l);
    }
    // The loop has overwritten mWork, so the whole picture is generated again before a popup may
    // open over it.
    project->GenerateDisplay(0, 0, project->mWidth, project->mHeight);
    if (candidates.size() == 1)
        return candidates.front();
    return candidates.empty() ? nullptr : Choose(candidates);
}

cLayer* PUCopySelectionToNewLayer(SelectionMask* mask, RGBABlock* block)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current || !block || block->width != project->mWidth || block->height != project->mHeight)
        return nullptr;
    // Only still and animation layers have images to copy.
    if (current->mType != kLayerStill && current->mType != kLayerAnimation)
        return nullptr;
    int first = project->CurrentFrame();
    int last = first;
    const bool range = nProjectHooks::LPGetImageSelection(0, &first, &last) != 0;
    MultiUndo_DoUndoAndCompressImage(project);

    cLayer* layer = PUNewLayerEx(project, PUGetPrevLayer(project, current), kLayerStill);
    if (!layer)
        return nullptr;
    cWString name(GetLocalString(24570), cWString::eDefault);
    name += L" ";
    name += nProjectHooks::PrintLayerName(cWString(current->mName, cWString::eDefault), 400);
    PUSetLayerName(layer, cMBString(name).Chars());

    // A still layer has one image for all its frames, so one copy is enough even when a range is
    // selected; SetRange then spreads it over first to last. An animation layer without a selected
    // range takes this way too, with the single image shown at first.
    if (current->mType == kLayerStill || !range) {
        PUCopyProjectLayerImage(project, current, first, block);
        MergeBlockWithSelection(block, MaskOf(mask));
        layer->Compress(block, layer->Start(), nullptr);
        (void)layer->SetRange(first, last); // frames of the project
        MakeUndoNewLayer(layer);
        return layer;
    }
    cPackAnim* seq = AnimInitAnimEx(current->mName, project->mWidth, project->mHeight);
    if (!seq) {
        HWarn(GetLocalString(1000));
        PUFreeLayer(PURemoveLayer(project, layer));
        return nullptr;
    }
    bool stored = true;
    // The same block serves all frames. This works because the copy clears it where the layer
    // shows nothing, so no pixels of the frame before are left. Each image is put after the last
    // one: the position is -1 for the empty sequence, then 0, 1 and so on.
    for (int f = first; f <= last && stored; ++f) {
        PUCopyProjectLayerImage(project, current, f, block);
        MergeBlockWithSelection(block, MaskOf(mask));
        stored = seq->PutNewImage(block, seq->Count() - 1, 0) != 0;
    }
    if (!stored)
        HWarn(GetLocalString(1000));
    // Until ConvertToAnim succeeds the sequence belongs to this function and is deleted here;
    // afterwards it is left to the layer. A failure also takes the new layer out of the list and
    // frees it, and since undo is recorded only after success, no entry refers to it.
    if (!stored || !layer->ConvertToAnim(seq, first)) {
        delete seq;
        PUFreeLayer(PURemoveLayer(project, layer));
        return nullptr;
    }
    MakeUndoNewLayer(layer);
    return layer;
}

RGBABlock* PUGetLayerIcon(cMultiProject* project, cLayer* layer, int frame)
{
    if (!project)
        project = cMultiProject::Current();
    if (!layer && project)
        layer = project->mCurrentLayer;
    if (!project || !layer)
        return nullptr;
    // For a range of 5 to 9, frame 12 becomes 9 and frame 2 becomes 5. The start is applied last,
    // so it wins if stop lies before it.
    if (frame > layer->Stop())
        frame = layer->Stop();
    if (frame < layer->Start())
        frame = layer->Start();
    // Made once and then reused for every layer of the project, so a later call overwrites the
    // icon an earlier one returned.
    if (!project->mIcon)
        project->mIcon = FaitLayerIconSizeRatio(project->mWork, 96, project->mPixelRatio, false);
    if (!project->mIcon)
        return nullptr;
    layer->GetIcon(frame, project->mIcon);
    return project->mIcon;
}
