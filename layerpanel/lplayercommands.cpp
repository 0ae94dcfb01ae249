/*
 * Carries out the commands on the current project's layers: creating, copying, deleting, moving,
 * sliding, stretching, joining and splitting them, and changing their stencil flags. A typical
 * command gathers the layers it works on into a vector, changes them between ULOpenStack and
 * ULCloseStack, and then redraws. Commands that shift layers in time build a list of new starts
 * for SlideAll, which checks the whole list before it moves anything. Several commands end in
 * LPInitSelection or MarkExactly, so selection marks read before a command may not hold after it.
 */
#include "layerpanel/lplayercommands.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpcurrent.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "platform/services.h"
#include "project/editundo.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerclipboard.h"
#include "project/layeredit.h"
#include "project/layertiming.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "blend/selectionmask.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "requester/framerequest.h"
#include "requester/numberrequest.h"

#include <algorithm>
#include <cstring>
#include <vector>

using nLayerPanel::State;

namespace {

cMultiProject* Project()
{
    return cMultiProject::Current();
}

void RedrawAll()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

// The layers concerned, in list order.
std::vector<cLayer*> Concerned()
{
    std::vector<cLayer*> layers;
    cMultiProject* project = Project();
    if (!project)
        return layers;
    bool const selection = ASelectType() == nLayerPanel::kSelLayers;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (l == project->mCurrentLayer || (selection && l->mSelected))
            layers.push_back(l);
    return layers;
}

// Makes the selection of layers with exactly these marked.
void MarkExactly(std::vector<cLayer*> const& layers)
{
    // Every layer of the project gets its mark rewritten, so earlier marks are gone and an empty
    // vector leaves none marked.
    cMultiProject* project = Project();
    LPInitSelection(nLayerPanel::kSelLayers);
    State().lSel = 1;
    for (cLayer* l = project ? project->FirstLayer() : nullptr; l; l = cMultiProject::NextLayer(l))
        l->mSelected = std::find(layers.begin(), layers.end(), l) != layers.end() ? 1 : 0;
}

int Position(cLayer* layer)
{
    cMultiProject* project = Project();
    int p = 0;
    for (cLayer* l = project ? project->FirstLayer() : nullptr; l; l = cMultiProject::NextLayer(l), ++p)
        if (l == layer)
            return p;
    return -1;
}

cLayer* PrevLayer(cLayer* layer)
{
    return layer ? LayerOf(layer->mLinks.mPrevious) : nullptr;
}

// A layer's new start in a slide of several layers.
struct cSlide {
    cLayer* layer;
    // 64 bits wide, so an int start plus a large offset reaches the check in SlideAll without
    // wrapping.
    long long start;
};

// Slides every layer to its start, all or none: a slide that would take one past
// the frames a project holds is refused whole, said once.
void SlideAll(std::vector<cSlide> const& slides)
{
    // The first pass only collects the ranges the layers would have: one at 10 to 14 sent to 30
    // adds 30 to 34. Moving in the same loop would leave earlier layers shifted when a later one
    // is refused.
    cFrameSpan span;
    for (cSlide const& s : slides)
        span.Add(s.start, s.start + s.layer->Stop() - s.layer->Start());
    if (!span.Allowed())
        return;
    for (cSlide const& s : slides)
        (void)PUSlideLayer(s.layer, s.start); // allowed above
}

void StencilEpilogue()
{
    nProjectHooks::ToolDry(65547);
    RedrawAll();
    nProjectHooks::ToolDry(11);
}

bool StencilSelectionHolds()
{
    cMultiProject* project = Project();
    return project && project->mSelection && project->mSelection->mode == 0;
}

// Splits a layer after frame f; see LPSplitLayer.
void SplitLayerPosition(cLayer* layer, int f)
{
    cMultiProject* project = Project();
    // Each side of the cut needs at least one frame, so a layer at 10 to 19 can be split after 10
    // to 18 but not after 19.
    if (!project || f < layer->Start() || f >= layer->Stop())
        return;
    if (layer->mType != kLayerStill && layer->mType != kLayerAnimation) {
        layer->mAfter = 0;
        return;
    }
    auto* before = new cLayer(*layer);
    MakeUndoChangeLayer(layer, before);
    auto* copy = new cLayer(*layer);
    std::memcpy(copy->mName, layer->mName, sizeof copy->mName);
    copy->mBefore = 0;
    // The old last frame is kept because both branches change the ranges. An animation at 10 to 19
    // split after 14 shows the sums: the copy drops 14 + 1 - 10 = 5 images from its front and
    // becomes 15 to 19, the layer drops 19 - 14 = 5 from its end and becomes 10 to 14.
    int const stop = layer->Stop();
    // Both ranges lie inside the one the layer had.
    if (layer->mType == kLayerAnimation) {
        // The copy keeps the images after f, the layer those up to f.
        for (int n = f + 1 - copy->Start(); n > 0; --n)
            copy->RemoveImage(copy->Start());
        (void)copy->SetRange(f + 1, stop);
        for (int n = stop - f; n > 0; --n)
            layer->RemoveImage(layer->Stop());
        (void)layer->SetRange(layer->Start(), f);
    } else {
        (void)copy->SetRange(f + 1, stop);
        (void)layer->SetRange(layer->Start(), f);
    }
    // The copy with the later frames goes directly before the layer in the list. LPSplitLayer
    // relies on the layer object itself keeping the earlier frames.
    PUInsertLayer(project, PrevLayer(layer), copy);
    MakeUndoNewLayer(copy);
    layer->mAfter = 0;
}

} // namespace

cLayer* LPNewLayer(int flags)
{
    LPInitSelection(nLayerPanel::kSelNone);
    cMultiProject* project = Project();
    return project ? PUUserNewLayer(nullptr, nullptr, (flags & 1) ? 0 : 1) : nullptr;
}

void LPDuplicateLayer()
{
    CLDuplicateLayer();
    RedrawAll();
}

void LPDuplicateCurrentLayer(char const* name)
{
    cMultiProject* project = Project();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current)
        return;
    ULOpenStack();
    auto* copy = new cLayer(*current);
    if (name)
        std::snprintf(copy->mName, sizeof copy->mName, "%s", name);
    else
        std::memcpy(copy->mName, current->mName, sizeof copy->mName);
    PUInsertLayer(project, current, copy);
    MakeUndoNewLayer(copy);
    if (!name)
        PUUserRenameLayer(copy, nullptr);
    LPChangeCurrentLayerNoAudio(copy, project->CurrentFrame(), 0);
    ULCloseStack("Duplicate cLayer");
    RedrawAll();
}

void LPDeleteSelectedLayers()
{
    cMultiProject* project = Project();
    if (!project)
        return;
    ULOpenStack();
    cLayer* current = project->mCurrentLayer;
    if (ASelectType() == nLayerPanel::kSelLayers) {
        // Gathered first, since deleting a layer during the walk would lose the link to the next
        // one. The current layer is left out here and deleted last.
        std::vector<cLayer*> doomed;
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            if (l != current && l->mSelected && !l->Locked())
                doomed.push_back(l);
        for (cLayer* l : doomed)
            PUUserDeleteLayer(l, 0);
    }
    if (current && !current->Locked())
        PUUserDeleteLayer(current, 0);
    ULCloseStack("Delete Layers");
    LPInitSelection(nLayerPanel::kSelNone);
    RedrawAll();
}

int LPCopyLayers()
{
    cMultiProject* project = Project();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    bool const layers = ASelectType() == nLayerPanel::kSelLayers;
    // The current layer belongs to the copied set even when it is not marked, so it carries a mark
    // just for the call to CLCopyLayers.
    unsigned char const mark = current ? current->mSelected : 0;
    if (layers && current)
        current->mSelected = 1;
    int const result = CLCopyLayers();
    // The current layer keeps the mark it had.
    if (layers && current)
        current->mSelected = mark;
    return result;
}

int LPPasteLayers()
{
    ULOpenStack();
    int const pasted = CLPasteLayers();
    if (pasted) {
        if (ASelectType() == nLayerPanel::kSelLayers)
            LPDeleteSelectedLayers();
        else
            ASelectNew(0);
    }
    ULCloseStack("Paste Layers");
    if (pasted)
        RedrawAll();
    return pasted;
}

void LPLayerMoveUp()
{
    cMultiProject* project = Project();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current || current == project->FirstLayer())
        return;
    // The first layer has already returned, so p - 1 cannot be negative. A layer at 3 goes to 2,
    // and the undo entry, made only if the move succeeds, holds 4 and 2.
    int const p = Position(current);
    if (PUMoveCurrentLayer(p - 1, 0))
        MakeUndoMoveLayer(0, p + 1, 0, p - 1);
    RedrawAll();
}

void LPLayerMoveDown()
{
    cMultiProject* project = Project();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current || !cMultiProject::NextLayer(current))
        return;
    // The target is p + 2 here, not p + 1: 5 for a layer at 3. As a next layer exists, it never
    // exceeds the number of layers.
    int const p = Position(current);
    if (PUMoveCurrentLayer(p + 2, 0))
        MakeUndoMoveLayer(0, p, 0, p + 2);
    RedrawAll();
}

int LPMoveLayersSelection(cLayer* after)
{
    cMultiProject* project = Project();
    if (!project)
        return 0;
    bool const layers = ASelectType() == nLayerPanel::kSelLayers;
    // The anchor must still be in the list once the moving layers are taken out, so it backs up
    // past selected layers to the nearest unselected one.
    cLayer* target = after;
    while (target && layers && target->mSelected)
        target = PrevLayer(target);
    if (after && !target)
        return 0;
    std::vector<cLayer*> moving;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (layers && l->mSelected && !l->Locked() && l != target)
            moving.push_back(l);
    if (moving.empty())
        return 0;
    ULOpenStack();
    for (cLayer* l : moving) {
        // The predecessor has to be recorded while the layer is still linked, so this comes before
        // PURemoveLayer.
        MakeUndoPosLayer(l, PrevLayer(l), 0);
        l->mSelected = 0;
        PURemoveLayer(project, l);
    }
    // Each layer goes in behind the one placed before it, which keeps their order: A B C D with A
    // and C moved after D becomes B D A C.
    cLayer* place = target;
    for (cLayer* l : moving) {
        PUInsertLayer(project, place, l);
        place = l;
    }
    ULCloseStack("Move Layers");
    LPInitSelection(nLayerPanel::kSelNone);
    RedrawAll();
    return 1;
}

void LPSlideSelection(long long offset, cLayer* layer)
{
    cMultiProject* project = Project();
    if (!project)
        return;
    bool const layers = ASelectType() == nLayerPanel::kSelLayers;
    std::vector<cSlide> slides;
    // With a layer given, the loop runs once for it, selected or not. Locked layers stay where
    // they are in both cases.
    for (cLayer* l = layer ? layer : project->FirstLayer(); l; l = layer ? nullptr : cMultiProject::NextLayer(l))
        if ((layer || (layers && l->mSelected)) && !l->Locked())
            slides.push_back({l, static_cast<long long>(l->Start()) + offset});
    ULOpenStack();
    SlideAll(slides);
    ULCloseStack("Slider Layers");
    if (!layers)
        LPInitSelection(nLayerPanel::kSelNone);
    if (State().req)
        TraceHSlider(State().req, 0);
    RedrawAll();
    Filter16_ImageChange(project->CurrentFrame());
}

void LPUserSlideLayer(int relative)
{
    cMultiProject* project = Project();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current)
        return;
    int const start = current->Start();
    int answer = relative ? 0 : start;
    if (!HFrameRequest(GetLocalString(relative ? 25169 : 25168), &answer))
        return;
    // An absolute answer becomes a distance: start 10 and answer 25 give 15. It is computed in 64
    // bits because two ints can lie further apart than an int can hold.
    long long const offset = relative ? answer : static_cast<long long>(answer) - start;
    if (ASelectType() == nLayerPanel::kSelLayers && current->mSelected)
        LPSlideSelection(offset, nullptr);
    else
        LPSlideSelection(offset, current);
    // The keys move by the distance the layer really went, read back from its start. After a
    // refused slide that is 0.
    if (KeyList* list = Filter16_GetKeyList())
        list->ops.moveparams(list, 0, static_cast<double>(current->Start()) - start);
}

void LPRetimeLayers(int factor)
{
    std::vector<cLayer*> const layers = Concerned();
    if (layers.empty() || factor < 1)
        return;
    // Each layer's images last factor frames: all or none.
    cFrameSpan span;
    // The new last frame is start + length * factor - 1, so 10 to 14 with factor 3 becomes 10 to
    // 24. The stretch below uses the same sum; the two must stay alike or the check no longer
    // covers what is done.
    for (cLayer* l : layers)
        if (!l->Locked())
            span.Add(l->Start(), (static_cast<long long>(l->Stop()) - l->Start() + 1) * factor + l->Start() - 1);
    if (!span.Allowed())
        return;
    ULOpenStack();
    for (cLayer* l : layers)
        if (!l->Locked())
            // Allowed above; a layer whose images cannot be made again stays as it was.
            (void)PUStretchLayer(l, kStretchFast, l->Start(),
                                 (static_cast<long long>(l->Stop()) - l->Start() + 1) * factor + l->Start() - 1);
    ULCloseStack("Retime Layers");
    MarkExactly(layers);
    RedrawAll();
}

void LPUserRetimeLayers()
{
    int value = 1;
    // Here 0 means go on, whereas HFrameRequest above answers 0 to stop. The value counts the
    // extra frames for each image, so 1 to 100 gives factors of 2 to 101.
    if (HIntRequest(GetLocalString(25203), &value, 1, 100) == 0)
        LPRetimeLayers(value + 1);
}

void LPJoinLayers()
{
    cMultiProject* project = Project();
    if (!project || ASelectType() != nLayerPanel::kSelLayers)
        return;
    std::vector<cLayer*> layers = Concerned();
    if (layers.size() < 2)
        return;
    std::stable_sort(layers.begin(), layers.end(), [](cLayer* a, cLayer* b) { return a->Start() < b->Start(); });
    ULOpenStack();
    cPackAnim* seq = AnimInitAnimEx("", project->mWidth, project->mHeight);
    if (seq) {
        // Each image is added at the present end of the animation, so gaps between layers
        // disappear and overlapping layers follow one another: 0 to 4 and 10 to 12 give 8 images.
        // The 64-bit counter lets the loop end even when a layer stops at the largest int.
        for (cLayer* l : layers)
            for (long long f = l->Start(); f <= l->Stop(); ++f)
                l->PasteToAnim(static_cast<int>(f), seq, seq->Count());
        auto* joined = new cLayer(project, project->mWidth, project->mHeight, 0);
        joined->ConvertToAnim(seq);
        if (project->mCurrentLayer)
            joined->mThumbnail = project->mCurrentLayer->mThumbnail;
        PUInsertLayer(project, project->mCurrentLayer, joined);
        MakeUndoNewLayer(joined);
        // The joined layer becomes current before the sources are deleted, as the old current
        // layer is one of them. Locked sources contribute their images but are kept.
        LPChangeCurrentLayerNoAudio(joined, project->CurrentFrame(), 0);
        for (cLayer* l : layers)
            if (!l->Locked())
                PUUserDeleteLayer(l, 0);
    }
    ULCloseStack("Join Layers");
    RedrawAll();
}

void LPAlignLayers(bool right)
{
    cMultiProject* project = Project();
    if (!project)
        return;
    std::vector<cLayer*> const layers = Concerned();
    int const c = project->CurrentFrame();
    std::vector<cSlide> slides;
    // Aligned right, the last frame lands on the current one: a layer at 10 to 14 with frame 30
    // current starts at 30 - 4 = 26. Aligned left, it starts at 30.
    for (cLayer* l : layers)
        if (!l->Locked())
            slides.push_back({l, right ? static_cast<long long>(c) - (static_cast<long long>(l->Stop()) - l->Start()) : c});
    ULOpenStack();
    SlideAll(slides);
    ULCloseStack("Align Layers");
    LPChangeCurrentLayerNoAudio(project->mCurrentLayer, c, 0);
    MarkExactly(layers);
    RedrawAll();
}

// Has the form qsort expects: each argument points to a layer pointer. Comparing instead of
// subtracting avoids overflow between distant starts.
int linkLayersCmp(void const* a, void const* b)
{
    auto const* la = *static_cast<cLayer* const*>(a);
    auto const* lb = *static_cast<cLayer* const*>(b);
    return la->Start() < lb->Start() ? -1 : la->Start() > lb->Start() ? 1 : 0;
}

void LPLinkLayers(bool fromBottom)
{
    cMultiProject* project = Project();
    if (!project || ASelectType() != nLayerPanel::kSelLayers)
        return;
    std::vector<cLayer*> layers = Concerned();
    // The reversal matters only between layers with equal starts, whose order the stable sort
    // below preserves.
    if (fromBottom)
        std::reverse(layers.begin(), layers.end());
    if (layers.size() < 2)
        return;
    std::stable_sort(layers.begin(), layers.end(),
                     [](cLayer* a, cLayer* b) { return linkLayersCmp(&a, &b) < 0; });
    std::vector<cSlide> slides;
    // p is the frame where the next layer goes. Unlocked layers at 5 to 9, 7 to 10 and 20 to 20
    // end up at 5 to 9, 10 to 13 and 14 to 14.
    long long p = layers.front()->Start();
    for (cLayer* l : layers) {
        if (l->Locked())
            continue;
        slides.push_back({l, p});
        p += static_cast<long long>(l->Stop()) - l->Start() + 1;
    }
    ULOpenStack();
    SlideAll(slides);
    ULCloseStack("Link Layers");
    MarkExactly(layers);
    RedrawAll();
}

void LPSplitLayer(cLayer* layer)
{
    cMultiProject* project = Project();
    if (!project || !layer || !layer->Usable())
        return;
    ULOpenStack();
    nLayerPanel::cState const& s = State();
    if (s.iSel) {
        // The later cut comes first because each cut leaves the layer only its earlier part. A
        // layer at 0 to 9 with 3 to 5 selected becomes 0 to 5 plus a copy 6 to 9, then 0 to 2 plus
        // a copy 3 to 5. A selection end on or beyond the layer's own edge makes no cut.
        int const lo = std::min(s.iSelStart, s.iSelStop), hi = std::max(s.iSelStart, s.iSelStop);
        if (hi != layer->Stop())
            SplitLayerPosition(layer, hi);
        if (lo != layer->Start())
            SplitLayerPosition(layer, lo - 1);
    } else {
        SplitLayerPosition(layer, project->CurrentFrame());
    }
    ULCloseStack("Split Layer");
    RedrawAll();
}

cLayer* LPNewLayerFromImage(int frame)
{
    cMultiProject* project = Project();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current || frame < current->Start() || frame > current->Stop())
        return nullptr;
    ULOpenStack();
    auto* layer = new cLayer(project, project->mWidth, project->mHeight);
    std::memcpy(layer->mName, current->mName, sizeof layer->mName);
    layer->mName[sizeof layer->mName - 1] = 0;
    (void)layer->SetRange(frame, frame); // a frame of the current layer
    // Images are counted from the layer's start: frame 12 of a layer starting at 10 is image 2.
    if (current->mType != kLayerStill && current->mAnim)
        layer->PasteFromAnim(frame, current->mAnim, frame - current->Start());
    PUInsertLayer(project, PrevLayer(current), layer);
    MakeUndoNewLayer(layer);
    ULCloseStack("New Layer");
    return layer;
}

void LPNewLayerFromSelectedImages()
{
    cMultiProject* project = Project();
    if (!project)
        return;
    int lo = project->CurrentFrame(), hi = lo;
    if (!LPGetImageSelection(2, &lo, &hi))
        lo = hi = project->CurrentFrame();
    if (static_cast<long long>(hi) - lo > 3000) {
        VLBeep(kBeepStandard);
        HWarn("@Too many images");
        return;
    }
    ULOpenStack();
    // Each new layer goes in directly before the current one, so running downwards puts later
    // frames earlier in the list. Frames outside the current layer give null and add nothing.
    for (long long f = hi; f >= lo; --f)
        LPNewLayerFromImage(static_cast<int>(f));
    ULCloseStack("New Layer");
    RedrawAll();
}

void LPClearAllStencil()
{
    cMultiProject* project = Project();
    if (!project)
        return;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        l->mFlags &= ~kLayerStencil;
    if (!StencilSelectionHolds())
        nProjectHooks::ChangeStencilFlag(0);
    StencilEpilogue();
}

void LPInvertAllStencil()
{
    cMultiProject* project = Project();
    if (!project)
        return;
    int flipped = 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (l->mFlags & kLayerStencil) {
            l->mFlags ^= kLayerInvertedStencil;
            ++flipped;
        }
    // Without a stencil layer there was nothing to invert, and the flag is then cleared unless the
    // project has a selection of mode 0.
    if (flipped)
        nProjectHooks::ChangeStencilFlag(1);
    else if (!StencilSelectionHolds())
        nProjectHooks::ChangeStencilFlag(0);
    StencilEpilogue();
}
