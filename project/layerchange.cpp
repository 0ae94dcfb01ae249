/*
 * Keeps the page image in step with the current layer while that layer, its images or the frame
 * change. PUPreLayerChange packs pending paint into the layer, the caller makes its change, and
 * PUPostLayerChange reads the page back. A switch of layer follows the same order in
 * pu_ChangeCurrentLayer, and PUChangeCurrentLayer adds the undo group around it.
 */
#include "project/layerchange.h"

#include "project/copyundo.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <climits>

namespace {

// Reads the current layer's current image into the page image and copies it
// into the undo image. The read's result; 0 without a page.
int ReloadPage(cMultiProject* project)
{
    cLayer* layer = project->mCurrentLayer;
    if (!layer || !HImage.page)
        return 0;
    const int result = layer->Edit(HImage.page, project->CurrentFrame());
    // The undo image is refreshed whatever the read answered, so the two images agree afterwards.
    if (HImage.undo)
        CopyUndo(HImage.page, HImage.undo);
    return result;
}

} // namespace

void PUPreLayerChange()
{
    nProjectHooks::ToolDry(0x10004);
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
}

void ValidImageChange(int keep)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    ReloadPage(project);
    nProjectHooks::ToolDry(4);
    if (keep == 0)
        MultiUndo_LayerChange();
}

void PUPostLayerChange(int keep)
{
    ValidImageChange(keep);
    if (cMultiProject* project = cMultiProject::Current())
        nProjectHooks::Filter16_ImageChange(project->CurrentFrame());
}

void PUPostProjectChange()
{
    if (cMultiProject* project = cMultiProject::Current())
        ReloadPage(project);
}

int PUFixCurrentImage()
{
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
    return 1;
}

int LayerFrame(cLayer const* layer, int frame)
{
    if (!layer)
        return frame;
    // For a range of 10 to 20, frame 25 becomes 20 and frame 5 becomes 10. Should the stop lie
    // before the start, the start wins for every frame.
    return frame > layer->Stop() ? std::max(layer->Stop(), layer->Start()) : std::max(frame, layer->Start());
}

void CurrentFrameFollows(cLayer const* layer, long long delta)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // The sum is made in 64 bits because frame plus delta may overflow an int. It is limited to
    // the int range before LayerFrame takes it, since a plain cast could turn a huge frame into an
    // unrelated one.
    long long const moved = (long long)project->CurrentFrame() + delta;
    if (!project->SetCurrentFrame(moved))
        (void)project->SetCurrentFrame(LayerFrame(layer, int(std::clamp<long long>(moved, INT_MIN, INT_MAX))));
}

int pu_ChangeCurrentLayer(cLayer* layer, int frame)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    if (!layer || layer == project->mCurrentLayer)
        return pu_ChangeCurrentImageEx(frame, 0);
    const int wanted = frame;
    frame = LayerFrame(layer, frame);
    const bool clamped = frame != wanted;

    cLayer* old = project->mCurrentLayer;
    const int oldImage = project->CurrentFrame();
    // This must run while the old layer and frame are still current, because the page is packed
    // into them. Only then may the layer and the frame be replaced, and the page reloaded from the
    // new pair.
    PUPreLayerChange();
    HImage.density = layer->mDensity;
    project->mCurrentLayer = layer;
    (void)project->SetCurrentFrame(frame); // within the layer's range
    const int result = ReloadPage(project);
    nProjectHooks::ToolDry(4);
    nProjectHooks::PreviewRefresh(0, 0, project->mWidth, project->mHeight);
    // Covers a clamped request that lands on the old frame: if 25 is asked for while 20 is current
    // and the layer stops at 20, the comparison with oldImage further down sees no change.
    if (clamped)
        nProjectHooks::Filter16_ImageChange(frame);

    // With all layers displayed, the proxies are touched only if the layer left or the layer
    // entered is hidden. With the current layer displayed alone, each switch changes the picture.
    if (project->mDisplayMode == 1) {
        if (old && (old->mFlags & kLayerHidden))
            project->ProxyTouch();
        if (layer->mFlags & kLayerHidden)
            project->ProxyTouch();
    } else if (project->mDisplayMode == 0) {
        project->ProxyTouch();
    }
    project->RefreshHud();
    if (frame != oldImage)
        nProjectHooks::Filter16_ImageChange(frame);
    MultiProject_LayerChange(project);
    return result;
}

int PUChangeCurrentLayer(cLayer* layer, int frame)
{
    cMultiProject* project = cMultiProject::Current();
    if (!layer || !project)
        return 0;
    ULOpenStack();
    // Pending paint is recorded first, so that its undo runs on the layer and
    // frame it was painted on.
    MultiUndo_DoUndoAndCompressImage(project);
    // The step must be made before the switch, as it reads the old layer and frame from the
    // project. The target frame goes through LayerFrame, the same clamping the switch applies to
    // another layer.
    MakeUndoChangeCLayer(project->mCurrentLayer, layer, project->CurrentFrame(), LayerFrame(layer, frame));
    const int result = pu_ChangeCurrentLayer(layer, frame);
    ULCloseStack("Change Current Layer");
    return result;
}
