/*
 * Links the layer panel to a project's refreshes through a single display record, whose callbacks
 * redraw the current layer's icon and ask for its time line to follow later. The record stays with
 * the project that was current when it was made, so the callbacks first check that this project is
 * still the current one. PreviewShutdown frees the record, whether it is called as the close
 * callback or directly by LPRemovePreviewDisplay.
 */
#include "layerpanel/lppreview.h"

#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lpstate.h"
#include "project/layer.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

namespace {

constexpr unsigned long kPreviewFlags = 0x8003F;
constexpr int kFieldChange = 0x80000;

MultiDisplay* sgPreviewDisplay = nullptr;

// The current layer's icon, when the panel is open and the row is expanded.
void RedrawCurrentIcon(MultiDisplay* d)
{
    HReq* req = nLayerPanel::State().req;
    cMultiProject* project = d ? d->mProject : nullptr;
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (req && layer && !layer->mCollapsed && project == cMultiProject::Current()) {
        TraceLayerLine(req, layer, 4, nullptr);
        // Only a request: PannelCB redraws the time line once no pointer button is down.
        nLayerPanel::State().needRedrawStrip = 1;
    }
}

void PreviewRefreshArea(MultiDisplay* d, int, int, int, int, unsigned long)
{
    RedrawCurrentIcon(d);
}

void PreviewRefreshPixel(MultiDisplay*, int, int, unsigned long) {}

void PreviewRefreshChange(MultiDisplay* d, void*, int command)
{
    // A command carrying the kFieldChange bit leaves the icon as it is.
    if (!(command & kFieldChange))
        RedrawCurrentIcon(d);
}

void PreviewShutdown(MultiDisplay* d, int)
{
    // Cleared before the delete, so that LPPreviewDisplay does not hand out a freed record.
    if (d == sgPreviewDisplay)
        sgPreviewDisplay = nullptr;
    delete d;
}

} // namespace

void LPMakePreviewDisplay()
{
    cMultiProject* project = cMultiProject::Current();
    if (sgPreviewDisplay || !project)
        return;
    auto* d = new MultiDisplay();
    d->mName = "Layer Preview";
    d->mProject = project;
    d->mFlags = kPreviewFlags;
    d->mRefresh = PreviewRefreshArea;
    d->mRefreshPixel = PreviewRefreshPixel;
    d->mClose = PreviewShutdown;
    d->mCommand = PreviewRefreshChange;
    sgPreviewDisplay = d;
    // Comes last, since the project can call the record's callbacks once it is added.
    MultiProject_AddDisplay(d);
}

void LPRemovePreviewDisplay()
{
    MultiDisplay* d = sgPreviewDisplay;
    if (!d)
        return;
    // Flag 0x2: a panel's record going never closes the project, whatever
    // windows it has left. Its shutdown frees it.
    if (!MultiProject_RemoveDisplay(d, 0x2))
        PreviewShutdown(d, 0);
    sgPreviewDisplay = nullptr;
}

MultiDisplay* LPPreviewDisplay()
{
    return sgPreviewDisplay;
}
