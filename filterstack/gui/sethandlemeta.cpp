/*
 * Turns pointer events on the canvas into handle positions and draws the image and cross that show
 * them. MetaMoveEvent finds the phase of the drag, PlaceHandle updates the working source, and the
 * callback passes it to the widget. Stopping reports the untouched original instead.
 */
#include "filterstack/gui/sethandlemeta.h"

#include "filterstack/gui/stackgui.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

cSetHandleMetaContext::cSetHandleMetaContext(cFilter* filter, cParameterSequenceSourceDefaultGUI* widget,
                                             cSequenceSource const& source, tCallback const& callback, bool preview)
    : cMetaHudContext(filter), mWidget(widget), mSource(source), mOriginal(source), mCallback(callback),
      mPreview(preview)
{
}

cSetHandleMetaContext::~cSetHandleMetaContext()
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->Preview(mPreview);
}

// The widget may take this context over for later deletion during the call, but does not delete it
// there.
void cSetHandleMetaContext::Stopped()
{
    if (mCallback)
        mCallback(mOriginal, 3);
}

bool cSetHandleMetaContext::PlaceHandle(double x, double y)
{
    cMultiProject* project = cMultiProject::Current();
    RGBABlock const* image = mSource.GetImage(0);
    if (!project || !image)
        return false;
    // Canvas to image coordinates, with the image centred: in a 1000 wide project, a 200 wide
    // image and x of 520 give 520 - 500 + 100 = 120. MetaRefreshHud reverses this with the same
    // halves, so the cross lands under the pointer.
    mSource.Handle(cPoint3D{x - project->mWidth / 2 + image->width / 2, y - project->mHeight / 2 + image->height / 2,
                            0.0});
    return true;
}

void cSetHandleMetaContext::MetaMoveEvent(cPointDevice const* device)
{
    if (!device)
        return;
    bool const pressed = (device->Buttons & 1u) != 0;
    // Stays -1 while the pointer moves with the button up, and nothing is reported.
    int code = -1;
    if (!mDown && pressed) {
        mDown = true;
        code = 0;
    } else if (mDown && pressed) {
        code = 1;
    } else if (mDown) {
        mDown = false;
        code = 2;
    }
    if (code < 0 || !mCallback || !PlaceHandle(device->X, device->Y))
        return;
    InvalideHud();
    // A release deletes this context inside the call: nothing is touched after it.
    mCallback(mSource, code);
}

void cSetHandleMetaContext::MetaRefreshHud()
{
    cMultiProject* project = cMultiProject::Current();
    RGBABlock const* image = mSource.GetImage(0);
    if (!project || !image)
        return;
    double const cx = project->mWidth / 2;
    double const cy = project->mHeight / 2;
    double const hw = image->width / 2;
    double const hh = image->height / 2;
    cPoint2D const corners[4] = {{cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}};
    DrawImage(image, corners[0], corners[1], corners[2], corners[3], 1.0);
    Pixel const white = nPixel::Make(255, 255, 255, 255);
    for (int i = 0; i < 4; ++i)
        DrawLine(corners[i], corners[(i + 1) % 4], white);
    Pixel const red = nPixel::Make(255, 255, 0, 0);
    cPoint3D const h = mSource.Handle();
    double const x = cx + h.x - hw;
    double const y = cy + h.y - hh;
    DrawLine(cPoint2D{x, -100000}, cPoint2D{x, 100000}, red);
    DrawLine(cPoint2D{-100000, y}, cPoint2D{100000, y}, red);
}

} // namespace nFilterStack
