/*
 * Builds the popup menus of the layer panel, opens them and carries out the chosen line.
 * MakeNamePopup assembles the menu for a layer's name, images or keys from shared blocks and
 * passes the chosen id to Act, so an id pushed by a block must have its counterpart in Act's
 * switch. The behaviour, sound, merge and fit menus use small id sets of their own and handle the
 * result themselves. A negative result runs no command. Selection state decides both which lines
 * are enabled and whether a command takes the clicked layer or the whole selection.
 */
#include "layerpanel/lpmenus.h"

#include "core/localstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/dependencies.h"
#include "layerpanel/layerpanelhooks.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lpmerge.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "platform/soundsequence.h"
#include "project/audioundo.h"
#include "project/clipboard.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerclipboard.h"
#include "project/layeredit.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "requester/aibuttoncalls.h"
#include "requester/aipopup.h"
#include "requester/numberrequest.h"
#include "requester/popup.h"
#include "requester/popupdir.h"
#include "requester/poptool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace nLayerPanel;

namespace {

char const* T(int n)
{
    return GetLocalString(n);
}

void Key(int action)
{
    nLayerPanelHooks::KeyAction(action);
}

// Redraws the panel and the picture, for changes that affect how the image looks; changes to the
// panel alone call PURedrawInterface by itself.
void RedrawAll()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

// Does nothing when the layer is already current, which lets callers use it without a test of
// their own.
void MakeCurrent(cLayer* layer, int frame)
{
    cMultiProject* project = cMultiProject::Current();
    if (project && layer != project->mCurrentLayer)
        LPChangeCurrentLayer(layer, frame, 0);
}

// Adds a submenu of behaviours 0 to 3, with ids base + v and a tick on the present one. Still
// layers are offered only 0 and 3. Act subtracts the same base again, so the bases passed here and
// the ranges there must agree.
void Behaviours(PopTool& pop, cLayer* layer, int text, int base, int present)
{
    pop.PushPath(T(text));
    for (int v = 0; v <= 3; ++v)
        if (layer->mType != kLayerStill || v == 0 || v == 3)
            pop.AddLine(T(25129 + v), base + v, kPopNotPath | (v == present ? kPopChecked : 0), nullptr);
    pop.PopPath();
}

// The layer's footage: preload all, then one line per source clip it uses.
void FootageSub(PopTool& pop, cLayer* layer)
{
    // Clip lines are numbered from 50001, and Act subtracts that to get the clip's position; 50000
    // stays free for the line that loads them all. Null means no submenu. The list is ours to free
    // once its lines have been added.
    Pop* clips = GetLayerDependenciesPopup(layer, 50001);
    if (!clips)
        return;
    pop.PushPath(T(25193));
    pop.AddLine(T(25194), 50000, kPopNotPath, nullptr);
    pop.AddSeparator();
    pop.AddPopList(clips, 0);
    pop.PopPath();
    FreePopDir(clips);
}

// The part shared by the name and image menus of an unlocked layer.
void LayerBlock(PopTool& pop, cLayer* layer, cMultiProject* project)
{
    pop.AddLine(T(25171), 110, kPopNotPath, "LayerSplit");
    // Counts the layers a join would take: the current one plus the selected ones, none twice. One
    // selected layer besides an unselected current one already makes the two that are needed,
    // provided the selection is of layers.
    int concerned = 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        if (l == project->mCurrentLayer || (ReturnLSel() && l->mSelected))
            ++concerned;
    bool const join = ASelectType() == kSelLayers && concerned >= 2;
    pop.AddLine(T(25172), 120, kPopNotPath | (join ? 0 : kPopDisabled), "JoinLayers");
    pop.AddLine(T(25188), 121, kPopNotPath, "LayersAlignLeft");
    pop.AddLine(T(25189), 122, kPopNotPath, "LayersAlignRight");
    pop.AddSeparator();
    // A still layer can be turned into an animation; other types get the thumbnail switch in the
    // same place.
    if (layer->mType == kLayerStill)
        pop.AddLine(T(25126), 30, kPopNotPath, "LayerMakeAnim");
    else
        pop.AddLine(T(25190), 31, kPopNotPath | (layer->mThumbnail ? kPopChecked : 0), nullptr);
    // Locking is not offered for the current layer.
    if (layer != project->mCurrentLayer)
        pop.AddLine(T(25191), 33, kPopNotPath, nullptr);
    FootageSub(pop, layer);
    Behaviours(pop, layer, 25195, 2000, layer->mBefore);
    Behaviours(pop, layer, 25196, 1000, layer->mAfter);
    char density[128];
    pop.AddLine(LPDensityLine(density, sizeof density, layer->mDensity), 50, kPopNotPath, nullptr);
    if (layer->mType != kLayerStill) {
        pop.AddSeparator();
        pop.AddLine(T(25175), 70, kPopNotPath | ((layer->mFlags & kLayerLightTable) ? kPopChecked : 0), nullptr);
    }
}

// What remains for a locked layer: the thumbnail switch, the ticked lock line that unlocks it, and
// its footage.
void LockedBlock(PopTool& pop, cLayer* layer)
{
    if (layer->mType != kLayerStill)
        pop.AddLine(T(25190), 31, kPopNotPath | (layer->mThumbnail ? kPopChecked : 0), nullptr);
    pop.AddLine(T(25192), 32, kPopNotPath | kPopChecked, nullptr);
    FootageSub(pop, layer);
}

// Deletion sits one level down in red, so it takes a deliberate second step. The id is 21 in each
// menu; Act tells layers, images and keys apart by the area.
void DeleteSub(PopTool& pop, int text, char const* action)
{
    pop.PushPath(T(text));
    pop.AddLine(T(25139), 21, kPopNotPath | kPopRed, action);
    pop.PopPath();
}

// Carries out a line of MakeNamePopup's menu. area is 0 for the name, 1 for the images and 2 for
// the keys, and the same id can mean something different in each. single says that the click was
// on the name of a layer outside the selection, so copy and cut must take that layer alone.
void Act(cLayer* layer, int area, int frame, int id, bool single)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // Commands that only need the layer pass this frame to MakeCurrent; those aimed at the clicked
    // image pass frame instead.
    int const c = project->CurrentFrame();
    KeyList* list = Filter16_GetKeyList();
    switch (id) {
    case 0:
        if (area == 0)
            PUUserRenameLayer(layer, nullptr);
        break;
    case 5:
        MakeCurrent(layer, c);
        break;
    case 20:
        if (area == 0) {
            LPNewLayer(0);
        } else if (area == 1) {
            MakeCurrent(layer, c);
            LPUserAddImage(0);
        } else if (list) {
            // The old selection is dropped before the key selection starts. kSel is also what
            // enables Cut and Copy when the key menu is next built.
            LPInitSelection(kSelNone);
            LPInitSelection(kSelKeys);
            State().kSel = 1;
            list->ops.addkey(list, 0);
            Filter16_KeyChanged();
        }
        break;
    case 21:
        if (area == 0) {
            // A click on a selected layer deletes the whole selection. A click on another layer
            // clears the selection first and deletes just that layer.
            if (ReturnLSel() && layer->mSelected) {
                LPDeleteSelectedLayers();
            } else {
                LPInitSelection(kSelNone);
                PUUserDeleteLayer(layer, 1);
                RedrawAll();
            }
        } else if (area == 1) {
            // A selection whose start equals its stop is a single image, and it takes the same
            // path as no selection: the clicked layer becomes current and its current images are
            // deleted.
            if (ReturnISel() && ReturnISelStart() != ReturnISelStop()) {
                LPDeleteSelectedImages();
            } else {
                MakeCurrent(layer, c);
                LPDeleteCurrentImages();
            }
        } else {
            if (list) {
                list->ops.removekey(list, 0);
                Filter16_KeyChanged();
            }
            LPInitSelection(kSelNone);
        }
        break;
    case 22:
        if (area == 0) {
            // The hook receives an action but no layer, so a layer outside the selection has to be
            // made current first.
            if (!(ReturnLSel() && layer->mSelected))
                MakeCurrent(layer, c);
            Key(cLayerPanelHooks::kLayerDuplicate);
        } else if (area == 1) {
            if (layer != project->mCurrentLayer)
                LPChangeCurrentLayer(layer, frame, 0);
            LPUserAddImage(1);
        }
        break;
    case 25:
        // The hook commands work on the selection, which does not include the clicked layer when
        // single is set; the layer is then copied directly.
        if (single)
            CLCopyLayer(layer);
        else
            Key(cLayerPanelHooks::kCopy);
        break;
    case 26:
        Key(cLayerPanelHooks::kPaste);
        break;
    case 27:
        if (single) {
            CLCopyLayer(layer);
            PUUserDeleteLayer(layer, 1);
        } else {
            Key(cLayerPanelHooks::kCut);
        }
        break;
    case 30:
        if (layer != project->mCurrentLayer)
            LPInitSelection(kSelNone);
        PULayerMakeAnim(layer);
        break;
    case 31: {
        // The busy state covers the redraw as well, and the value returned by the push must go
        // back to the matching pop.
        int const shape = nWorkGauge::PushBusy();
        layer->mThumbnail = layer->mThumbnail ? 0 : 1;
        PURedrawInterface(false);
        nWorkGauge::PopBusy(shape);
        break;
    }
    case 32:
        layer->mFlags &= ~kLayerLocked;
        PURedrawInterface(false);
        break;
    case 33:
        layer->mFlags |= kLayerLocked;
        PURedrawInterface(false);
        break;
    case 50: {
        // Density is stored as 0..255, edited as a percentage and handed on as a fraction: 128 is
        // shown as 50 and, if confirmed, set as 0.5. A result of 0 from the request means that a
        // value was accepted.
        int percent = static_cast<int>(layer->mDensity * 100 / 255.0 + 0.5);
        if (HIntRequest(T(25133), &percent, 0, 100) == 0) {
            PUSetLayerDensity(layer, percent / 100.0);
            RedrawAll();
        }
        break;
    }
    case 60:
        if (area == 0) {
            // The selection is restarted only if it is of another kind; the select-all hook then
            // applies to the kind set here.
            if (ASelectType() != kSelLayers)
                LPInitSelection(kSelLayers);
        } else if (area == 1) {
            MakeCurrent(layer, c);
            if (ASelectType() != kSelImages)
                LPInitSelection(kSelImages);
        } else {
            if (ASelectType() != kSelKeys)
                LPInitSelection(kSelKeys);
            State().kSel = 1;
        }
        Key(cLayerPanelHooks::kSelectAll);
        break;
    case 61:
        if (area == 0) {
            LPSelectLayer(layer, 2);
            if (State().req)
                TraceLayers(State().req, 1);
        } else if (area == 1) {
            // The layer or frame is changed only if the click was somewhere else. The selection
            // then starts and stops on the same frame.
            if (!(layer == project->mCurrentLayer && frame == c))
                LPChangeCurrentLayer(layer, frame, 0);
            LPSelectFrame(frame, frame);
        }
        break;
    case 62:
        if (area == 1) {
            if (!(layer == project->mCurrentLayer && frame == c))
                LPChangeCurrentLayer(layer, frame, 0);
            LPSelectImageFromKeys();
        }
        break;
    case 70:
        layer->mFlags ^= kLayerLightTable;
        RedrawAll();
        break;
    case 80:
        LPReverseSelection();
        break;
    case 110:
        LPSplitLayer(layer);
        break;
    case 120:
        LPJoinLayers();
        break;
    case 121:
        Key(cLayerPanelHooks::kAlignLeft);
        break;
    case 122:
        Key(cLayerPanelHooks::kAlignRight);
        break;
    case 50000:
        LoadLayerDependencies(layer);
        break;
    default:
        // Ids that cover a range: 50001 to 60000 stand for clip positions 0 to 9999, 1000 to 1003
        // for the behaviour after the layer, 2000 to 2003 for the one before. So 2003 sets
        // behaviour 3 before the layer. Choosing the behaviour already in force does nothing.
        if (id > 50000 && id <= 60000)
            LoadLayerDependenciesPos(layer, id - 50001);
        else if (id >= 1000 && id <= 1003 && layer->mAfter != id - 1000)
            PUChangeLoopLayerAfter(layer, id - 1000, 1);
        else if (id >= 2000 && id <= 2003 && layer->mBefore != id - 2000)
            PUChangeLoopLayerBefore(layer, id - 2000, 1);
        break;
    }
}

} // namespace

// Writes the label and the rounded percentage into out and returns it; a density of 64 gives 25%.
// Text longer than size is cut and still terminated. A null buffer or a size below 1 returns an
// empty string instead.
char const* LPDensityLine(char* out, int size, int density)
{
    if (!out || size <= 0)
        return "";
    // The localised label is text, never a format: only the number is formatted.
    char const* label = T(25133);
    std::snprintf(out, static_cast<std::size_t>(size), "%s (%d%%)", label,
                  static_cast<int>(density * 100 / 255.0 + 0.5));
    return out;
}

// Opens the menu for the clicked area and runs the choice. A locked layer loses the editing lines
// of the name and image menus, while the key menu only drops its select-all line.
void MakeNamePopup(cLayer* layer, int area, int frame)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !layer)
        return;
    bool const locked = layer->Locked();
    bool const current = layer == project->mCurrentLayer;
    bool const selected = ReturnLSel() && layer->mSelected;
    bool const several = ReturnISel() && ReturnISelStart() != ReturnISelStop();
    int const clip = ACBGetType();
    PopTool pop;
    int initial = 0;
    if (area == 0) {
        // A layer without a name still needs a readable first line, so a localised text stands in
        // for it.
        pop.AddLine(layer->mName[0] ? layer->mName : T(25090), 0, kPopNotPath, "LayerRename");
        pop.AddSeparator();
        if (!current && !locked) {
            pop.AddLine(T(25100), 5, kPopNotPath, nullptr);
            pop.AddSeparator();
        }
        if (!locked) {
            DeleteSub(pop, selected ? 25102 : 25103, "LayerDelete");
            pop.AddLine(T(selected ? 25104 : 25105), 22, kPopNotPath, "LayerDuplicate");
            pop.AddSeparator();
        }
        pop.AddLine(T(25111), 60, kPopNotPath, "SelectAll");
        if (!locked)
            pop.AddLine(T(25112), 61, kPopNotPath, "LayerSelectCurrentLayer");
        pop.AddSeparator();
        if (!locked) {
            pop.AddLine(T(selected ? 25114 : 25116), 27, kPopNotPath, "Cut");
            pop.AddLine(T(selected ? 25113 : 25115), 25, kPopNotPath, "Copy");
            pop.AddLine(T(25117), 26, kPopNotPath | (clip == kClipLayers ? 0 : kPopDisabled), "Paste");
            pop.AddSeparator();
            LayerBlock(pop, layer, project);
        } else {
            LockedBlock(pop, layer);
        }
        // Separators count as positions: for an unlocked layer that is not current, the rename
        // line is 0, the separator 1 and the line that makes it current 2. For a locked one, 4 is
        // where LockedBlock begins.
        initial = locked ? 4 : current ? 0 : 2;
    } else if (area == 1) {
        if (!locked) {
            pop.AddLine(T(25106), 20, kPopNotPath, "UserAppendImage");
            pop.AddLine(T(25135), 22, kPopNotPath, "UserDuplicateImage");
            DeleteSub(pop, several ? 25107 : 25108, "DeleteImage");
            pop.AddSeparator();
            pop.AddLine(T(25111), 60, kPopNotPath, "SelectAll");
            // The clicked frame can be selected only inside the layer's range, both ends included,
            // and not on a video layer.
            bool const frameOk = layer->mType != kLayerVideo && frame >= layer->Start() && frame <= layer->Stop();
            pop.AddLine(T(25137), 61, kPopNotPath | (frameOk ? 0 : kPopDisabled), "LayerSelectCurrentFrame");
            pop.AddLine(T(25138), 62, kPopNotPath | (Filter16_GetKeyList() ? 0 : kPopDisabled), nullptr);
            pop.AddSeparator();
            // Cut and Copy need an image selection; whether it spans one image or several changes
            // the wording.
            int const none = ReturnISel() ? 0 : kPopDisabled;
            pop.AddLine(T(several ? 25119 : 25121), 27, kPopNotPath | (several ? 0 : none), "Cut");
            pop.AddLine(T(several ? 25118 : 25120), 25, kPopNotPath | (several ? 0 : none), "Copy");
            pop.AddLine(T(25122), 26, kPopNotPath | (clip == kClipImages ? 0 : kPopDisabled), "Paste");
            pop.AddSeparator();
            LayerBlock(pop, layer, project);
            pop.AddSeparator();
            bool const reverse = layer->mType == kLayerAnimation && several;
            pop.AddLine(T(25134), 80, kPopNotPath | (reverse ? 0 : kPopDisabled), "LayerReverseSelection");
        } else {
            LockedBlock(pop, layer);
        }
        initial = locked ? 0 : (layer->mType == kLayerStill || layer->mType == kLayerVideo) ? 11 : 4;
    } else {
        pop.AddLine(T(25109), 20, kPopNotPath, "LayerCreateKey");
        DeleteSub(pop, 25110, "LayerDeleteKey");
        pop.AddSeparator();
        if (!locked) {
            pop.AddLine(T(25111), 60, kPopNotPath, "SelectAll");
            pop.AddSeparator();
        }
        int const keys = State().kSel ? 0 : kPopDisabled;
        pop.AddLine(T(25124), 27, kPopNotPath | keys, "Cut");
        pop.AddLine(T(25123), 25, kPopNotPath | keys, "Copy");
        pop.AddLine(T(25125), 26, kPopNotPath | (clip == kClipKeys ? 0 : kPopDisabled), "Paste");
        initial = 5;
    }
    int const chosen = AIOpenPopup(pop.GetPop(), initial);
    // A negative result means that nothing was chosen.
    if (chosen >= 0)
        Act(layer, area, frame, chosen, area == 0 && !selected);
}

// which is 1 for the behaviour before the layer; another value means the one after it. Here the
// line ids are the behaviour values themselves, without the bases used in the name menu.
void MakeBehaviorPopup(cLayer* layer, int which)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !layer)
        return;
    int const present = which == 1 ? layer->mBefore : layer->mAfter;
    PopTool pop;
    for (int v = 0; v <= 3; ++v)
        if (layer->mType != kLayerStill || v == 0 || v == 3)
            pop.AddLine(T(25129 + v), v, kPopNotPath | (v == present ? kPopChecked : 0), nullptr);
    int const v = AIOpenPopup(pop.GetPop(), 0);
    if (v < 0 || v > 3)
        return;
    auto apply = [&](cLayer* l) {
        if (which == 1)
            PUChangeLoopLayerBefore(l, v, 1);
        else
            PUChangeLoopLayerAfter(l, v, 1);
    };
    // A layer inside a layer selection passes the choice on to the selected layers that are not
    // locked. Otherwise only the clicked layer changes.
    if (ASelectType() == kSelLayers && layer->mSelected) {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            if (l->mSelected && !l->Locked())
                apply(l);
    } else {
        apply(layer);
    }
}

// Lines that act on a loaded sound are disabled without one, while the play mode, the play length
// and loading stay available.
void MakeSoundPopup(HReq*)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    cAISoundSequence* sound = project->mSound;
    int const none = sound ? 0 : kPopDisabled;
    PopTool pop;
    if (sound && sound->fileName) {
        // Shows the name after the last slash, or the whole name if there is none. Choosing it
        // opens the same load command as the load line.
        char const* file = std::strrchr(sound->fileName, '/');
        pop.AddLine(file ? file + 1 : sound->fileName, 100, kPopNotPath, nullptr);
        pop.AddSeparator();
    }
    pop.AddLine(T(25153), 10, kPopNotPath | none, nullptr);
    pop.AddLine(T(25156), 11, kPopNotPath | none | (project->mSoundToggle == 1 ? kPopChecked : 0), nullptr);
    pop.PushPath(T(25154));
    pop.AddLine(T(25159), 12, kPopNotPath | (project->mSoundPlayMode == 0 ? kPopChecked : 0), nullptr);
    pop.AddLine(T(25158), 13, kPopNotPath | (project->mSoundPlayMode == 1 ? kPopChecked : 0), nullptr);
    pop.AddLine(T(25157), 14, kPopNotPath | (project->mSoundPlayMode == 2 ? kPopChecked : 0), nullptr);
    pop.PopPath();
    pop.AddLine(T(25147), 15, kPopNotPath, nullptr);
    pop.AddSeparator();
    pop.AddLine(T(25151), 0, kPopNotPath, "LoadSound");
    pop.AddLine(T(25152), 1, kPopNotPath | none, "DeleteSound");
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    switch (chosen) {
    case 100:
    case 0:
        LPLoadSound();
        break;
    case 1:
        LPDeleteSound();
        break;
    case 10: {
        double offset = project->mSoundStart;
        if (HDoubleRequest(T(25153), &offset, -100000.0, 100000.0) == 0) {
            ULOpenStack();
            // The undo entry takes the old start, so it must be made before mSoundStart is
            // overwritten. The entry is recorded inside its own opened and closed stack.
            MakeUndoMoveAudio(project, project->mSoundStart);
            ULCloseStack("Offset audio");
            project->mSoundStart = offset;
            // The project and the loaded sound each keep the offset, and the two must stay equal.
            if (project->mSound)
                project->mSound->offset = offset;
            if (State().req)
                TraceSoundLine(State().req);
        }
        break;
    }
    case 11:
        // Flips between 0 and 1; the panel's button is then set to match if the panel is open.
        project->mSoundToggle = 1 - project->mSoundToggle;
        if (State().req)
            AIChangeStatButton(State().req, 182, project->mSoundToggle);
        break;
    case 12:
    case 13:
    case 14:
        // The three ids are consecutive, in the order of the modes: 12 gives 0, 13 gives 1 and 14
        // gives 2.
        project->mSoundPlayMode = chosen - 12;
        break;
    case 15: {
        double length = State().soundPlayLength;
        // The play length is kept in the panel state, not in the project, and is limited to 0.0001
        // to 10.
        if (HDoubleRequest(T(25148), &length, 0.0001, 10.0) == 0)
            State().soundPlayLength = length;
        break;
    }
    default:
        break;
    }
}

void MakeMergePopup(HReq*)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    int const several = project->mLayerCount > 1 ? 0 : kPopDisabled;
    PopTool pop;
    pop.AddLine(T(25160), 0, kPopNotPath | (ReturnLSel() ? 0 : kPopDisabled), "LayerMergeSelected");
    pop.AddLine(T(25161), 1, kPopNotPath | several, "LayerMergeVisible");
    pop.AddLine(T(25162), 2, kPopNotPath | several, "LayerMergeDisplay");
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    // The menu order is the reverse of the merge modes: the selected layers (0) give mode 2, the
    // visible ones 1 and the display 0.
    if (chosen >= 0 && chosen <= 2)
        LayerMergeDisplay(2 - chosen);
    LPInitSelection(kSelNone);
}

// Offers the zooms that fit a range of frames into the time lines. The open panel's requester
// takes precedence over the one passed in.
void FitLayerPopup(HReq* req)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    req = State().req ? State().req : req;
    bool const images = ReturnISel() != 0;
    PopTool pop;
    pop.AddLine(T(25007), 5, kPopNotPath, "LayerFitAll");
    pop.AddLine(T(25001), 10, kPopNotPath, "LayerFitProject");
    pop.AddLine(T(25002), 20, kPopNotPath, "LayerFitLayer");
    pop.AddLine(T(25004), 40, kPopNotPath, "LayerFitImage");
    pop.AddLine(T(25003), 30, kPopNotPath | (images ? 0 : kPopDisabled), "LayerFitSelection");
    pop.AddLine(T(25005), 50, kPopNotPath | (Filter16_GetKeyList() ? 0 : kPopDisabled), "LayerFitKey");
    pop.AddLine(T(25006), 60, kPopNotPath | (project->mSound ? 0 : kPopDisabled), "LayerFitSound");
    int const chosen = AIOpenPopup(pop.GetPop(), images ? 3 : 0);
    cLayer* layer = project->mCurrentLayer;
    switch (chosen) {
    case 5:
        FitRatioAll(req);
        break;
    case 10:
        FitRatioProject(req);
        break;
    case 20:
        // A range ends at the right edge of its last frame, hence the + 1: frames 3 to 7 run from
        // 3 to 8 and show five frames. Adding it as a double avoids overflow at the largest int.
        if (layer)
            FitRatioFromPos(req, layer->Start(), static_cast<double>(layer->Stop()) + 1.0, 0);
        break;
    case 30:
        // The selection may have been dragged backwards, so its ends are put in order first.
        if (images)
            FitRatioFromPos(req, std::min(ReturnISelStart(), ReturnISelStop()),
                            static_cast<double>(std::max(ReturnISelStart(), ReturnISelStop())) + 1.0, 0);
        break;
    case 40:
        // One frame would need a very large zoom, but the ratio stops at 1, or 40 pixels a frame;
        // the last argument asks for the frame to be centred.
        FitRatioFromPos(req, project->CurrentFrame(), static_cast<double>(project->CurrentFrame()) + 1.0, 1);
        TraceHSlider(req, 1);
        break;
    case 50:
        FitRatioKey(req);
        break;
    case 60:
        FitRatioSound(req);
        break;
    default:
        // Nothing was fitted, so the redraw below is skipped.
        return;
    }
    PURedrawInterface(false);
}
