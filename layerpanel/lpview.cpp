/*
 * Carries out small layer panel commands on the current project, which each project command looks
 * up afresh and does nothing without. View commands change layer flags and then regenerate the
 * display. Sound commands share the path of the last chosen file and record undo entries around
 * the low-level load and free. Panel drawing is skipped while State().req is null, that is, with
 * no panel open.
 */
#include "layerpanel/lpview.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "display/generatedisplay.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lprows.h"
#include "layerpanel/lpsound.h"
#include "layerpanel/lpstate.h"
#include "platform/soundsequence.h"
#include "project/audioundo.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/multiproject.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "requester/numberrequest.h"

#include <string>

using nLayerPanel::State;

namespace {

void RegenerateDisplay()
{
    if (cMultiProject* project = cMultiProject::Current()) {
        DUGenerateDisplay();
        project->RefreshDisplay();
    }
}

void RedrawSound()
{
    if (State().req) {
        LPRedrawSoundButton();
        LPRedrawSoundLine();
    }
}

} // namespace

cWString& LPSoundPath()
{
    static cWString path;
    return path;
}

void ToggleBGMode()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // Colour is tested first, so it counts as mode 1 even if the checker flag is set too. From the
    // checkerboard, (2 + 1) % 3 gives 0, no background.
    int const flags = project->mBackgroundFlags;
    int const mode = (flags & cMultiProject::kBackgroundColour)   ? 1
                     : (flags & cMultiProject::kBackgroundChecker) ? 2
                                                                  : 0;
    PUChangeBGMode((mode + 1) % 3);
}

void TogglePelureMode()
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (State().req && layer && layer->mType != kLayerStill)
        layer->mFlags ^= kLayerLightTable;
    RegenerateDisplay();
}

void LPShowHideAllLayer(int mode)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // Another mode leaves the flags alone and just redraws. Mode 0 skips the current layer rather
    // than showing it, so a current layer that was hidden stays hidden.
    if (mode == 0 || mode == 1)
        for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer)) {
            if (mode == 1)
                layer->mFlags &= ~kLayerHidden;
            else if (layer != project->mCurrentLayer)
                layer->mFlags |= kLayerHidden;
        }
    LPRedrawLayerChanged(false);
    RegenerateDisplay();
}

void LPExpandCollapseLayer()
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* current = project ? project->mCurrentLayer : nullptr;
    if (!current)
        return;
    if (ASelectType() == nLayerPanel::kSelLayers && current->mSelected) {
        // The new state comes from the current layer alone, so a selection of mixed rows ends up
        // alike instead of each row being flipped.
        unsigned char const mark = current->mCollapsed ? 0 : 1;
        for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
            if (layer->mSelected)
                layer->mCollapsed = mark;
    } else {
        current->mCollapsed = current->mCollapsed ? 0 : 1;
    }
    if (State().req) {
        TraceVSlider(State().req);
        LPRedrawRows();
    }
}

int LPLoadSound()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    cWString path = LPSoundPath();
    if (!nKeyframeHooks::ChooseFile(path, cWString(L"*"), GetLocalString(25155), 0))
        return 0;
    LPSoundPath() = path;
    std::string const file = cMBString(path, cWString::eUTF8).Chars();
    // LPDeleteSound opens and closes a stack of its own inside this one; the outer pair spans both
    // the removal and the load.
    ULOpenStack();
    LPDeleteSound();
    int const loaded = LPFastLoadSound(project, file.c_str(), 0.0);
    if (loaded)
        MakeUndoAllocAudio(file.c_str(), 0.0);
    ULCloseStack("Load Sound");
    RedrawSound();
    return loaded;
}

int LPDeleteSound()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mSound)
        return 1;
    // The name is copied, and the undo entry made, before LPFastFreeSound: both read the sound
    // that is about to go.
    std::string const file = project->mSound->fileName ? project->mSound->fileName : "";
    ULOpenStack();
    MakeUndoFreeAudio(file.c_str(), project->mSoundStart);
    ULCloseStack("remove audio");
    LPFastFreeSound();
    RedrawSound();
    return 1;
}

double LPGetSoundPlayLength()
{
    return State().soundPlayLength;
}

void LPSetSoundPlayLength()
{
    double value = State().soundPlayLength;
    // A result of 0 means the value was accepted; otherwise the stored length stays as it was.
    if (HDoubleRequest("Sound Play Length", &value, 0.005, 10000.0) == 0)
        State().soundPlayLength = value;
}
