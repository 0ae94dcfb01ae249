/*
 * Turns layer, image, timeline and playback actions into calls on the layer panel, the project
 * functions and the remote control. A handler looks up the current project afresh and, where the
 * action needs one, the current layer or the remote; when that lookup gives null it returns
 * without doing anything. No pointer is kept between calls, so none here outlives a project that
 * closes. A few switches and the project changes run with no such check. Several handlers share
 * one callee and differ only in a fixed argument, so that argument decides which action runs.
 */
#include "app/keylayers.h"

#include "app/actiontargets.h"
#include "keyframes/filter16.h"
#include "app/frameflip.h"
#include "layerpanel/lpaddimage.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpcurrentlayer.h"
#include "layerpanel/lpnavigation.h"
#include "layerpanel/lppanel.h"
#include "playback/remotecontrol.h"
#include "project/cropproject.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectframes.h"
#include "tools/panmodes.h"

namespace {

// Null when no project is open or when the project has no current layer, so one test in a handler
// covers both cases. PUGetCurrentLayer is not reached without a project.
cLayer* CurrentLayer()
{
    return cMultiProject::Current() ? PUGetCurrentLayer(nullptr) : nullptr;
}

// Null without a project, and also when the project's mRemote is null, so callers must test the
// result even if they know a project is open.
cRemoteControl* CurrentRemote()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mRemote : nullptr;
}

// The selected images of the current layer are deleted when they are more than
// one, else its current image.
void DeleteImages(void (*selected)(), void (*current)())
{
    // All three conditions must hold for the selected branch: a range was obtained, ReturnISel
    // agrees, and the range spans more than one image. A range of 4 to 7 runs selected; 4 to 4
    // runs current.
    int first = 0, last = 0;
    if (LPGetImageSelection(2, &first, &last) && ReturnISel() && first != last)
        selected();
    else
        current();
}

} // namespace

void Key_PickLayer()
{
    if (cMultiProject::Current())
        ShapePickLayer();
}

void Key_LayerMergeDisplay()
{
    if (cMultiProject::Current())
        LPMergeDisplay();
}

void Key_LayerMergeVisible()
{
    if (cMultiProject::Current())
        LPMergeVisible();
}

void Key_LayerMergeSelected()
{
    if (cMultiProject::Current())
        LPMergeSelected();
}

// The layer found by the check is the one handed on, so the test and the change concern the same
// layer.
void Key_LayerMakeAnim()
{
    if (cLayer* layer = CurrentLayer())
        PULayerMakeAnim(layer);
}

void Key_LayerRename()
{
    if (cLayer* layer = CurrentLayer())
        PUUserRenameLayer(layer, nullptr);
}

void Key_LayerSelectAll()
{
    if (cMultiProject::Current())
        LPSelectAllLayer();
}

void Key_SelectImageFromKeys()
{
    if (CurrentLayer())
        LPSelectImageFromKeys();
}

void Key_LayerDelete()
{
    if (cMultiProject::Current())
        LPDeleteSelectedLayers();
}

void Key_LayerDuplicate()
{
    if (cMultiProject::Current())
        LPDuplicateLayer();
}

// Tests for a project only, so a layer can also be requested while there is no current layer to
// stand on.
void Key_NewLayer()
{
    if (cMultiProject::Current())
        LPNewLayer(0);
}

void Key_NewLayerFromSelectedImages()
{
    if (CurrentLayer())
        LPNewLayerFromSelectedImages();
}

void Key_InsertImage()
{
    if (CurrentLayer())
        LPInsertImage(1);
}

// Shares LPAddImage with Key_DuplicateImage: both pass 1 first, and the second argument is 0 to
// append and 1 to duplicate.
void Key_AppendImage()
{
    if (CurrentLayer())
        LPAddImage(1, 0);
}

void Key_DuplicateImage()
{
    if (CurrentLayer())
        LPAddImage(1, 1);
}

void Key_UserInsertImage()
{
    if (CurrentLayer())
        LPUserInsertImage();
}

// The user variants follow the same split: LPUserAddImage gets 0 to append and 1 to duplicate.
void Key_UserAppendImage()
{
    if (CurrentLayer())
        LPUserAddImage(0);
}

void Key_UserDuplicateImage()
{
    if (CurrentLayer())
        LPUserAddImage(1);
}

void Key_UserInsertImageProject()
{
    if (cMultiProject::Current())
        LPUserInsertImageProject();
}

void Key_UserAppendImageProject()
{
    if (cMultiProject::Current())
        LPUserAppendImageProject();
}

void Key_UserDuplicateImageProject()
{
    if (cMultiProject::Current())
        LPUserDuplicateImageProject();
}

// Inserts one empty frame at the current frame's own index. With frame 5 current the index passed
// is 5, while Key_AppendImageProject passes 6.
void Key_InsertImageProject()
{
    if (cMultiProject* project = cMultiProject::Current())
        PUInsertEmptyFramesProject(project->CurrentFrame(), 1);
}

// The + 1 is all that separates appending from inserting; without it the empty frame would go in
// at the current frame instead of after it.
void Key_AppendImageProject()
{
    if (cMultiProject* project = cMultiProject::Current())
        PUInsertEmptyFramesProject(project->CurrentFrame() + 1, 1);
}

void Key_DuplicateImageProject()
{
    if (cMultiProject* project = cMultiProject::Current())
        PUDuplicateFramesProject(project->CurrentFrame(), 1);
}

void Key_InsertTweenImage()
{
    if (CurrentLayer())
        LPInsertTweenImagesToLayer(1);
}

void Key_UserInsertTweenImages()
{
    if (CurrentLayer())
        LPUserInsertTweenImagesToLayer();
}

void Key_UserRetimeLayers()
{
    if (cMultiProject::Current())
        LPUserRetimeLayers();
}

// The split point is the current frame, read at the moment of the call.
void Key_ProjectSplit()
{
    if (cMultiProject* project = cMultiProject::Current())
        PUSplitProject(project->CurrentFrame());
}

void Key_ProjectDuplicate()
{
    if (cMultiProject::Current())
        PUDuplicateProject();
}

void Key_LayerSelectAllImage()
{
    if (CurrentLayer())
        LPSelectAllFrame();
}

// Hands DeleteImages both ways to delete and lets the image selection pick one. The layer check
// comes first because that choice is about the current layer's images.
void Key_DeleteImage()
{
    if (CurrentLayer())
        DeleteImages(LPDeleteSelectedImages, LPDeleteCurrentImages);
}

// Makes the same choice as Key_DeleteImage from the same selection, but with the pair of
// project-wide functions. It needs a current layer even though the deletion covers the project.
void Key_DeleteImageProject()
{
    if (CurrentLayer())
        DeleteImages(LPDeleteSelectedImagesProject, LPDeleteCurrentImagesProject);
}

// Called with no check here, so ChangeToPrevProject also runs when no project is open; the same
// holds for Key_NextProject.
void Key_PrevProject()
{
    ChangeToPrevProject();
}

void Key_NextProject()
{
    ChangeToNextProject();
}

// The 0 marks the plain move. The four layer moves pass 0 here and 1 in their Selection variants,
// so the two sets must be kept in step.
void Key_FirstLayer()
{
    if (cMultiProject::Current())
        LPFirstLayer(0);
}

void Key_LastLayer()
{
    if (cMultiProject::Current())
        LPLastLayer(0);
}

void Key_PrevLayer()
{
    if (cMultiProject::Current())
        LPPrevLayer(0);
}

void Key_NextLayer()
{
    if (cMultiProject::Current())
        LPNextLayer(0);
}

void Key_FirstLayerSelection()
{
    if (cMultiProject::Current())
        LPFirstLayer(1);
}

void Key_LastLayerSelection()
{
    if (cMultiProject::Current())
        LPLastLayer(1);
}

void Key_PrevLayerSelection()
{
    if (cMultiProject::Current())
        LPPrevLayer(1);
}

void Key_NextLayerSelection()
{
    if (cMultiProject::Current())
        LPNextLayer(1);
}

void Key_LayerMoveUp()
{
    if (CurrentLayer())
        LPLayerMoveUp();
}

void Key_LayerMoveDown()
{
    if (CurrentLayer())
        LPLayerMoveDown();
}

// Image moves use the same convention as layer moves, 0 for the plain move and 1 for the Selection
// variant, but they need a current layer.
void Key_LayerFirstImage()
{
    if (CurrentLayer())
        LPFirstImage(0);
}

void Key_LayerLastImage()
{
    if (CurrentLayer())
        LPLastImage(0);
}

void Key_LayerNextImage()
{
    if (CurrentLayer())
        LPNextImage(0);
}

void Key_LayerPrevImage()
{
    if (CurrentLayer())
        LPPrevImage(0);
}

void Key_LayerFirstImageSelection()
{
    if (CurrentLayer())
        LPFirstImage(1);
}

void Key_LayerLastImageSelection()
{
    if (CurrentLayer())
        LPLastImage(1);
}

void Key_LayerNextImageSelection()
{
    if (CurrentLayer())
        LPNextImage(1);
}

void Key_LayerPrevImageSelection()
{
    if (CurrentLayer())
        LPPrevImage(1);
}

// Key moves also pass 0 here and 1 in the Selection variants.
void Key_LayerNextKey()
{
    if (CurrentLayer())
        LPNextKey(0);
}

void Key_LayerPrevKey()
{
    if (CurrentLayer())
        LPPrevKey(0);
}

void Key_LayerNextKeySelection()
{
    if (CurrentLayer())
        LPNextKey(1);
}

void Key_LayerPrevKeySelection()
{
    if (CurrentLayer())
        LPPrevKey(1);
}

void Key_LayerCreateKey()
{
    if (CurrentLayer())
        LPCreateKey();
}

void Key_LayerDeleteKey()
{
    if (CurrentLayer())
        LPRemoveKey();
}

// Toggles without looking at the project or layer, so the switch can change while nothing is open.
void Key_LayerAutoKey()
{
    ToggleAutoKey();
}

void Key_LayerSelectAllKey()
{
    if (CurrentLayer())
        LPSelectAllKey();
}

void Key_DisplayAllLayer()
{
    if (cMultiProject::Current())
        PUChangeDisplayMode(-1);
}

// Passes the same -1 and 1 as Key_LayerToggleInvert; only the callee, and so the flag changed,
// differs.
void Key_LayerToggleStencil()
{
    if (cLayer* layer = CurrentLayer())
        PUChangeStencilFlag(layer, -1, 1);
}

void Key_LayerToggleInvert()
{
    if (cLayer* layer = CurrentLayer())
        PUChangeInvertStencilFlag(layer, -1, 1);
}

// Showing and hiding share one function: 1 shows all layers and 0 hides them.
void Key_LayerShowAll()
{
    if (cMultiProject::Current())
        LPShowHideAllLayer(1);
}

void Key_LayerHideAll()
{
    if (cMultiProject::Current())
        LPShowHideAllLayer(0);
}

void Key_LayerClearAllStencil()
{
    if (cMultiProject::Current())
        LPClearAllStencil();
}

void Key_LayerInvertAllStencil()
{
    if (cMultiProject::Current())
        LPInvertAllStencil();
}

void Key_FlipPageX()
{
    if (CurrentLayer())
        FrameFlipX();
}

void Key_FlipPageY()
{
    if (CurrentLayer())
        FrameFlipY();
}

void Key_FlipPageXY()
{
    if (CurrentLayer())
        FrameFlipXY();
}

// Like Key_ToggleTimeLineRatioOut, this runs whether or not a project is open.
void Key_ToggleTimeLineRatioIn()
{
    ToggleTimeLineRatioIn();
}

void Key_ToggleTimeLineRatioOut()
{
    ToggleTimeLineRatioOut();
}

void Key_LayerTogglePelureMode()
{
    if (CurrentLayer())
        TogglePelureMode();
}

void Key_ToggleTimeLineImageTimeCode()
{
    if (cMultiProject::Current())
        ToggleTimeLineImageTimeCode();
}

void Key_ToggleBackgroundMode()
{
    if (cMultiProject::Current())
        ToggleBGMode();
}

// The three direct modes pass fixed numbers, 0 for none, 1 for color and 2 for check, so repeating
// the key asks for the same mode again, unlike Key_ToggleBackgroundMode.
void Key_BackgroundModeNone()
{
    if (cMultiProject::Current())
        PUChangeBGMode(0);
}

void Key_BackgroundModeColor()
{
    if (cMultiProject::Current())
        PUChangeBGMode(1);
}

void Key_BackgroundModeCheck()
{
    if (cMultiProject::Current())
        PUChangeBGMode(2);
}

// Testing the remote is enough for the three playback actions, since CurrentRemote already answers
// null without a project.
void Key_PlayPreview()
{
    if (cRemoteControl* remote = CurrentRemote())
        remote->Play();
}

void Key_PlayFlip()
{
    if (cRemoteControl* remote = CurrentRemote())
        remote->FlipAnimation();
}

void Key_PlayFlipPrevious()
{
    if (cRemoteControl* remote = CurrentRemote())
        remote->FlipPrevious();
}

void Key_LoadSound()
{
    if (cMultiProject::Current())
        LPLoadSound();
}

void Key_DeleteSound()
{
    if (cMultiProject::Current())
        LPDeleteSound();
}

// The fits to project, selection, sound and image need only a project; those to the layer and to a
// key need a current layer as well.
void Key_LayerFitProject()
{
    if (cMultiProject::Current())
        LPFitToProject();
}

void Key_LayerFitSelection()
{
    if (cMultiProject::Current())
        LPFitToSelect();
}

void Key_LayerFitLayer()
{
    if (CurrentLayer())
        LPFitToLayer();
}

void Key_LayerFitKey()
{
    if (CurrentLayer())
        LPFitToKey();
}

void Key_LayerFitSound()
{
    if (cMultiProject::Current())
        LPFitToSound();
}

void Key_LayerFitImage()
{
    if (cMultiProject::Current())
        LPFitToImage();
}

void Key_LayerReverseSelection()
{
    if (CurrentLayer())
        LPReverseSelection();
}

void Key_SplitLayer()
{
    if (cLayer* layer = CurrentLayer())
        LPSplitLayer(layer);
}

void Key_LayersJoin()
{
    if (cMultiProject::Current())
        LPJoinLayers();
}

void Key_LayersLinkTopBottom()
{
    if (cMultiProject::Current())
        LPLinkLayers(false);
}

// The flag chooses the side: false aligns left, true aligns right.
void Key_LayersAlignLeft()
{
    if (cMultiProject::Current())
        LPAlignLayers(false);
}

void Key_LayersAlignRight()
{
    if (cMultiProject::Current())
        LPAlignLayers(true);
}

// Shares LPUserSlideLayer with Key_SlideLayerTo, which passes 0 where this passes 1; swapping the
// values would swap the two actions.
void Key_SlideLayer()
{
    if (CurrentLayer())
        LPUserSlideLayer(1);
}

void Key_SlideLayerTo()
{
    if (CurrentLayer())
        LPUserSlideLayer(0);
}

void Key_GotoImage()
{
    if (cMultiProject::Current())
        LPUserGotoImage();
}

void Key_LayerExpandCollapse()
{
    if (CurrentLayer())
        LPExpandCollapseLayer();
}

// Selecting the current frame or the current layer has no target without a current layer, so both
// handlers stop there.
void Key_LayerSelectCurrentFrame()
{
    if (CurrentLayer())
        LPSelectCurrentFrame();
}

void Key_LayerSelectCurrentLayer()
{
    if (CurrentLayer())
        LPSelectCurrentLayer();
}
