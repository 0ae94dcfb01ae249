/*
 * Builds the list of layer images, opacities and field swaps that make up one project frame.
 * Display mode 0 describes just the current layer; other modes walk all layers in list order and
 * add the background. Hidden layers are skipped in both cases, and AddLayer drops layers with
 * nothing to show at the frame.
 */
#include "project/multiproject.h"

#include "project/framedescriptor.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerrules.h"

namespace {

// Appends the layer's entry when it shows an image with pixels at the frame.
void AddLayer(cMultiProject* project, cLayer* layer, int frame, cProxyFrameDescriptor& out)
{
    int image = 0;
    bool swap = false;
    if (!PUIsImageDisplayed(project, layer, frame, &image, &swap))
        return;
    cProxyFrameEntry entry;
    entry.mDataID = layer->DataID(image);
    if (!entry.mDataID.Valid())
        return;
    // Maps density 0 to 255 onto 0 to 1, so 51 gives 0.2.
    entry.mOpacity = float(layer->mDensity / 255.0);
    entry.mSwap = swap ? 1 : 0;
    out.mEntries.Append(entry);
}

} // namespace

void cMultiProject::FrameDescriptor(int frame, cProxyFrameDescriptor& out)
{
    // Entries are appended below, so those of an earlier frame must go first.
    out.mEntries.Remove(0, out.mEntries.Count());
    if (mDisplayMode == 0) {
        if (mCurrentLayer && !(mCurrentLayer->mFlags & kLayerHidden))
            AddLayer(this, mCurrentLayer, frame, out);
        return;
    }
    for (cLayer* l = FirstLayer(); l; l = NextLayer(l))
        if (!(l->mFlags & kLayerHidden))
            AddLayer(this, l, frame, out);
    // The plain colour wins if both background flags are set.
    if (mBackgroundFlags & kBackgroundColour) {
        out.mBackground1 = out.mBackground2 = mBackground1;
    } else if (mBackgroundFlags & kBackgroundChecker) {
        out.mBackground1 = mBackground1;
        out.mBackground2 = mBackground2;
    } else {
        out.mBackground1 = out.mBackground2 = 0;
    }
}
