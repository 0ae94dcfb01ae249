/*
 * Shows the planes' outlines through the current camera and turns pointer drags into changes of
 * the camera's position, target and roll. Draw rebuilds the projection from the parameters on each
 * call, so a change made by Drag appears at the next drawing. Down records the pointer's position
 * and its angle about the page centre; Drag works in steps from these and moves them along, so
 * Down must come first.
 */
#include "filterstack/meta/filterstackmetampccamera.h"

#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/mpcparameters.h"
#include "project/himage.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"

#include <cmath>

namespace nFilterStack {

namespace {

cPoint2D CameraScaled(double k, cPoint2D const& a)
{
    return cPoint2D(k * a.x, k * a.y);
}

cPoint2D CameraSum(cPoint2D const& a, cPoint2D const& b)
{
    return cPoint2D(a.x + b.x, a.y + b.y);
}

cPoint2D CameraDifference(cPoint2D const& a, cPoint2D const& b)
{
    return cPoint2D(a.x - b.x, a.y - b.y);
}

} // namespace

cFilterStackMetaMPCCamera::cFilterStackMetaMPCCamera(tCallback const& select, int width, int height,
                                                     cParameter* cameraPosition, cParameter* cameraTarget,
                                                     cParameter* cameraRoll, cParameter* fieldOfView,
                                                     cArray<cPlane> const& planes)
    : cMetaObject(select), mWidth(width), mHeight(height), mCameraPosition(cameraPosition),
      mCameraTarget(cameraTarget), mCameraRoll(cameraRoll), mFieldOfView(fieldOfView), mPlanes(planes)
{
}

void cFilterStackMetaMPCCamera::CameraEye(cPoint3D const& p)
{
    nMPC::Point3(mCameraPosition, p);
}

void cFilterStackMetaMPCCamera::CameraLookAt(cPoint3D const& p)
{
    nMPC::Point3(mCameraTarget, p);
}

void cFilterStackMetaMPCCamera::BuildPlumbing()
{
    nMPC::Camera(mPipeline, mWidth, mHeight, mFieldOfView, mCameraPosition, mCameraRoll);
}

void cFilterStackMetaMPCCamera::Draw(cMetaHudContext* context)
{
    // Done before the context test, so the pipeline follows the parameters even when nothing can
    // be drawn.
    BuildPlumbing();
    if (!context)
        return;
    for (int i = 0; i < mPlanes.Count(); ++i) {
        cPlane const& plane = mPlanes[i];
        // Each plane's matrix goes on top of the camera's and is popped as soon as the corners are
        // projected, before the tile test can skip the plane. Left in place, it would also
        // transform the planes that follow.
        n3D::PushMultiPlane(mPipeline, plane.position, plane.scale, plane.angle * nMPC::kDegree, plane.anchor);
        cPoint3D c[4];
        n3D::MultiPlaneCorners(plane.width, plane.height, c);
        cPoint2D q[4];
        for (int k = 0; k < 4; ++k)
            q[k] = mPipeline.Apply3Dto2D(c[k]);
        mPipeline.PopMatrix();
        // The extensions are made from the projected corners, ten edge lengths each way. With q[0]
        // at (0, 0) and q[1] at (100, 0), e1 is (1000, 0) and the tiled edge runs from x = -1000
        // to x = 1100.
        cPoint2D const e1 = CameraScaled(10.0, CameraDifference(q[1], q[0]));
        cPoint2D const e3 = CameraScaled(10.0, CameraDifference(q[3], q[0]));
        // Tile 1 extends the edges along x, 2 those along y, 3 both and 0 neither; any other value
        // draws no outline.
        bool const alongX = plane.tile == 1 || plane.tile == 3, alongY = plane.tile == 2 || plane.tile == 3;
        if (plane.tile < 0 || plane.tile > 3)
            continue;
        Pixel const colour = plane.colour;
        if (alongX)
            context->DrawLine(CameraDifference(q[0], e1), CameraSum(q[1], e1), colour);
        else
            context->DrawLine(q[0], q[1], colour);
        if (alongY)
            context->DrawLine(CameraSum(q[1], e3), CameraDifference(q[2], e3), colour);
        else
            context->DrawLine(q[1], q[2], colour);
        // This edge runs against edge 0-1, so the signs of e1 are swapped; the same holds for e3
        // on the last edge.
        if (alongX)
            context->DrawLine(CameraSum(q[2], e1), CameraDifference(q[3], e1), colour);
        else
            context->DrawLine(q[2], q[3], colour);
        if (alongY)
            context->DrawLine(CameraDifference(q[3], e3), CameraSum(q[0], e3), colour);
        else
            context->DrawLine(q[3], q[0], colour);
    }
}

// Reporting the pointer itself as the nearest point gives it distance zero everywhere on the
// canvas.
bool cFilterStackMetaMPCCamera::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    nearest = cPoint2D(device.RawX, device.RawY);
    return true;
}

double cFilterStackMetaMPCCamera::PointerAngle(cPointDevice const* device)
{
    cMetaHudContext* context = Context();
    // The handle's own size gives the centre only while there is no page.
    double cx = mWidth / 2.0, cy = mHeight / 2.0;
    if (HImage.page) {
        cx = HImage.page->width / 2.0;
        cy = HImage.page->height / 2.0;
    }
    cPoint2D d = CameraDifference(nMPC::ToHud(context, cPoint2D(device->X, device->Y)),
                            nMPC::ToHud(context, cPoint2D(cx, cy)));
    // Takes the display's rotation out of the vector, so that the angle is measured against the
    // unrotated page.
    if (context)
        d = context->HudInverseRotation(d);
    if (d.x == 0.0 && d.y == 0.0)
        return 0.0;
    // y is negated to count counter-clockwise: an offset of (0, -10) gives 90, while (0, 10) gives
    // -90 and so 270.
    double a = std::atan2(-d.y, d.x) / nMPC::kDegree;
    if (a < 0.0)
        a += 360.0;
    return a;
}

void cFilterStackMetaMPCCamera::Down(cPointDevice const* device)
{
    mLast = Press(device);
    mStartAngle = PointerAngle(device);
}

void cFilterStackMetaMPCCamera::Drag(cPointDevice const* device)
{
    cMetaHudContext* context = Context();
    cPoint2D const raw(device->RawX, device->RawY);
    bool const shift = device->Qualifiers & 1u, control = device->Qualifiers & 2u;
    bool const primary = device->Buttons & 1u, secondary = device->Buttons & 2u;
    // Position and target get the same shift in the branches below, which keeps the viewing
    // direction.
    cPoint3D const eye = nMPC::Point3(mCameraPosition), target = nMPC::Point3(mCameraTarget);
    if (shift && primary) {
        // Depth follows the vertical movement in display coordinates, so the step for a given hand
        // movement does not depend on the zoom.
        double const dz = nMPC::ToHud(context, raw).y - nMPC::ToHud(context, mLast).y;
        CameraEye(cPoint3D(eye.x, eye.y, eye.z + dz));
        CameraLookAt(cPoint3D(target.x, target.y, target.z + dz));
    } else if (shift && secondary) {
        double const a = PointerAngle(device);
        // The shorter way round is taken: from 350 to 10 the difference is -340, which becomes 20.
        // The roll itself is not wrapped and can pass 360.
        double delta = a - mStartAngle;
        while (delta < -180.0)
            delta += 360.0;
        while (delta > 180.0)
            delta -= 360.0;
        nMPC::Angle(mCameraRoll, (delta * nMPC::kDegree + nMPC::Angle(mCameraRoll) * nMPC::kDegree) / nMPC::kDegree);
        mStartAngle = a;
    } else if (!shift && !control && primary) {
        // The camera moves against the pointer, so that the picture goes with it.
        double const dx = raw.x - mLast.x, dy = raw.y - mLast.y;
        CameraEye(cPoint3D(eye.x - dx, eye.y - dy, eye.z));
        CameraLookAt(cPoint3D(target.x - dx, target.y - dy, target.z));
    }
    // Updated even when no branch applied; otherwise the next step would include movement made
    // under another button or key.
    mLast = raw;
}

} // namespace nFilterStack
