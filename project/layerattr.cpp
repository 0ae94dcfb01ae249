/*
 * Changes one attribute of a layer, or of the current project's background and display mode, then
 * refreshes what depends on it. The flag, behaviour, background and display-mode changes compare
 * with the stored value first, so repeating a setting starts no redraw. After a real change, Touch
 * marks the project's proxies, and hooks and PUGenerateDisplay bring the screen up to date where
 * the call asks for it. PULayerMakeAnim and PULayerMakeInstance take a longer path through
 * ConvertWithUndo, which brackets the conversion with the layer-change calls inside an undo group.
 */
#include "project/layerattr.h"

#include "project/editundo.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/undolist.h"

#include <new>

namespace {

// The result can still be null, without a project or without a current layer, so callers test it
// again.
cLayer* LayerOr(cLayer* layer)
{
    if (layer)
        return layer;
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mCurrentLayer : nullptr;
}

void Touch()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->ProxyTouch();
}

// Mode 0 clears the bit, 1 sets it, -1 toggles it; another mode changes nothing.
// False when mode 0 or 1 finds the bit already so.
bool ChangeBit(int* flags, int bit, int mode)
{
    const bool set = (*flags & bit) != 0;
    if ((mode == 0 && !set) || (mode == 1 && set))
        return false;
    // The early return has removed the cases where the bit is already right, so one exclusive-or
    // serves all three modes: flags 5 with bit 4 and mode 0 become 1, and a second call with mode
    // 0 returns false.
    if (mode == 0 || mode == 1 || mode == -1)
        *flags ^= bit;
    return true;
}

void RedrawBackground()
{
    Touch();
    nProjectHooks::LPRedrawBGChanged();
    PUGenerateDisplay(1);
}

// The word is the layer's mBefore or mAfter. On a still layer a change from 2 to 3 stores the code
// but leaves the proxies alone, while 0 to 2 touches them; both answer 1, and the redraw follows
// the caller's wish in either case.
int ChangeBehaviour(cLayer* layer, int* word, int code, int redraw)
{
    const int old = *word;
    if (old == code)
        return 0;
    *word = code;
    // Outside its range a still layer shows its one image for every non-zero code.
    if (!(layer->mType == kLayerStill && old != 0 && code != 0))
        Touch();
    if (redraw)
        PULayerChangeRedraw();
    return 1;
}

int ConvertWithUndo(cLayer* layer)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    // The outer group holds the possible switch of layer and the conversion together, so that they
    // form one undo entry.
    ULOpenStack();
    // Pending paint has to be closed before the switch below, while the layer it belongs to is
    // still current.
    MultiUndo_DoUndoAndCompressImage(project);
    // PUPostLayerChange reloads the page from the project's current layer, so the converted layer
    // must be the current one by then.
    if (layer != project->mCurrentLayer)
        PUChangeCurrentLayer(layer, project->CurrentFrame());
    layer->mThumbnail = 1;
    // The copy for undo must be taken before ConvertToAnim changes the layer. If memory runs out
    // the conversion still goes ahead, but without its undo step.
    cLayer* before = new (std::nothrow) cLayer(*layer);
    PUPreLayerChange();
    layer->ConvertToAnim();
    if (before)
        MakeUndoChangeLayer(layer, before);
    PUPostLayerChange(0);
    ULCloseStack("Change Layer Type");
    PULayerChangeRedraw();
    return 0;
}

} // namespace

int PUChangeShowLayer(cLayer* layer, int mode)
{
    layer = LayerOr(layer);
    if (!layer)
        return 0;
    // The flag is "hidden": showing clears it.
    const int hideMode = mode == 0 ? 1 : mode == 1 ? 0 : mode;
    if (!ChangeBit(&layer->mFlags, kLayerHidden, hideMode))
        return 0;
    // The proxies are marked here, but PUGenerateDisplay is not called, unlike in the stencil
    // changes with redraw set.
    Touch();
    return 1;
}

void PUSetLayerDensity(cLayer* layer, double density)
{
    layer = LayerOr(layer);
    if (!layer)
        return;
    // The negated comparison also catches a NaN, which becomes 0. Exactly 1.0 takes the last
    // branch and gives 255; 0.5 gives 127, because 127.5 is truncated.
    if (density > 1.0)
        layer->mDensity = 255;
    else if (!(density >= 0.0))
        layer->mDensity = 0;
    else
        layer->mDensity = static_cast<int>(density * 255.0);
    Touch();
}

int PUChangeStencilFlag(cLayer* layer, int mode, int redraw)
{
    layer = LayerOr(layer);
    cMultiProject* project = cMultiProject::Current();
    if (!layer || !project)
        return 0;
    if (!ChangeBit(&layer->mFlags, kLayerStencil, mode))
        return 0;
    // The hook is told whether a stencil is needed at all, not the state of this layer. Clearing
    // the flag on one layer therefore still reports 1 while another layer has it or the selection
    // needs it; the loop ends at the first one found.
    bool stencil = nProjectHooks::DUNeedStencilSelection();
    for (cLayer* l = project->FirstLayer(); l && !stencil; l = cMultiProject::NextLayer(l))
        stencil = (l->mFlags & kLayerStencil) != 0;
    nProjectHooks::ChangeStencilFlag(stencil ? 1 : 0);
    if (redraw) {
        nProjectHooks::ToolDry(0x1000B);
        MultiProject_ImageChange(project);
        nProjectHooks::LPRedrawLayerChanged(false);
        PUGenerateDisplay(1);
        nProjectHooks::ToolDry(11);
    }
    return 1;
}

int PUChangeInvertStencilFlag(cLayer* layer, int mode, int redraw)
{
    layer = LayerOr(layer);
    cMultiProject* project = cMultiProject::Current();
    if (!layer || !project)
        return 0;
    if (!ChangeBit(&layer->mFlags, kLayerInvertedStencil, mode))
        return 0;
    if (redraw) {
        nProjectHooks::ToolDry(0x1000B);
        MultiProject_ImageChange(project);
        nProjectHooks::LPRedrawLayerChanged(false);
        // Inversion matters to the picture only while the layer is a stencil, so otherwise the bit
        // is stored without generating the display. ChangeStencilFlag is not called, since the
        // number of stencil layers stays the same.
        if (layer->mFlags & kLayerStencil)
            PUGenerateDisplay(1);
        nProjectHooks::ToolDry(11);
    }
    return 1;
}

int PUChangeLoopLayerBefore(cLayer* layer, int code, int redraw)
{
    layer = LayerOr(layer);
    return layer ? ChangeBehaviour(layer, &layer->mBefore, code, redraw) : 0;
}

int PUChangeLoopLayerAfter(cLayer* layer, int code, int redraw)
{
    layer = LayerOr(layer);
    return layer ? ChangeBehaviour(layer, &layer->mAfter, code, redraw) : 0;
}

int PUChangeBGMode(int mode)
{
    cMultiProject* project = cMultiProject::Current();
    constexpr int kBits = cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker;
    int bits;
    switch (mode) {
    case 0: bits = 0; break;
    case 1: bits = cMultiProject::kBackgroundColour; break;
    case 2: bits = cMultiProject::kBackgroundChecker; break;
    default: return 0;
    }
    if (!project)
        return 0;
    if ((project->mBackgroundFlags & kBits) == bits)
        return 1;
    // Both background bits are cleared before the wanted one is set, so colour and checkerboard
    // are never left on together by this call, and the other bits of the word survive.
    project->mBackgroundFlags = (project->mBackgroundFlags & ~kBits) | bits;
    RedrawBackground();
    return 1;
}

void PUChangeBGColor(int set1, Pixel colour1, int set2, Pixel colour2)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    bool changed = false;
    if (set1 && project->mBackground1 != colour1) {
        project->mBackground1 = colour1;
        changed = true;
    }
    if (set2 && project->mBackground2 != colour2) {
        project->mBackground2 = colour2;
        changed = true;
    }
    // With neither background mode on, the colours are stored for later use and nothing is
    // redrawn.
    if (changed && (project->mBackgroundFlags &
                    (cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker)))
        RedrawBackground();
}

int PUChangeDisplayMode(int mode)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    const int old = project->mDisplayMode;
    // A toggle takes 0 to 1 and any other value to 0. An unknown mode resolves to the old value,
    // so the call then simply answers the current mode.
    const int wanted = mode == -1 ? (old == 0 ? 1 : 0) : (mode == 0 || mode == 1) ? mode : old;
    if (wanted == old)
        return old;
    project->mDisplayMode = wanted;
    Touch();
    nProjectHooks::LPRedrawDModeChanged();
    PUGenerateDisplay(1);
    return wanted;
}

int PUMakeAnimLayer(cLayer* layer, cPackAnim* seq, int)
{
    // This conversion records no undo and reloads no page; a caller that needs those must do them
    // around it. Without a layer the sequence is not handed over, although the answer is 1 as
    // well.
    layer = LayerOr(layer);
    if (layer && seq)
        layer->ConvertToAnim(seq);
    return 1;
}

int PULayerMakeAnim(cLayer* layer)
{
    layer = LayerOr(layer);
    if (!layer)
        return 0;
    if (layer->mType == kLayerAnimation)
        return 1;
    return ConvertWithUndo(layer);
}

int PULayerMakeInstance(cLayer* layer)
{
    // A null layer is refused here rather than replaced by the current one.
    if (!layer)
        return 0;
    if (layer->mType == kLayerInstance)
        return 1;
    return ConvertWithUndo(layer);
}
