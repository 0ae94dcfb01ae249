// The pointer in one view of the 3D window: picking a plane, the camera or the
// focusing distance at a press, moving it by the drag, panning and zooming.
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/mpc3dview/cameraicons.h"
#include "filterstack/meta/mpc3dview/mpc3dview.h"
#include "filterstack/meta/mpc3dview/mpc3dviewscene.h"
#include "filterstack/meta/mpcparameters.h"

#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

using cView = cFSFMultiPlaneCamera3DView;
using namespace nMPCView;

constexpr double kRayLength = 100000.0;
constexpr int kLineTolerance = 3;
constexpr int kFocusTolerance = 2;
constexpr double kZoomStep = 1.1;

std::uint32_t Buttons(AIGadgetMsg const* m)
{
    return m->device ? m->device->Buttons : std::uint32_t(m->buttons);
}

std::uint32_t Qualifiers(AIGadgetMsg const* m)
{
    return m->device ? m->device->Qualifiers : std::uint32_t(m->qualifiers);
}

// A pixel coordinate as an int; far or undefined ones land far outside any view.
int Pixel32(double v)
{
    return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : -1000000000;
}

} // namespace

void cView::cViewGUI::Step(cPoint3D& p, double dx, double dy) const
{
    switch (kind) {
    case kTop: p.x += dx; p.z += dy; break;
    case kBottom: p.x += dx; p.z -= dy; break;
    case kLeft: p.y += dy; p.z += dx; break;
    case kRight: p.y += dy; p.z -= dx; break;
    case kFront: p.x += dx; p.y += dy; break;
    case kBack: p.x -= dx; p.y += dy; break;
    default: break;
    }
}

int cView::cViewGUI::PointerMessage(int message, void const* data)
{
    auto const* m = static_cast<AIGadgetMsg const*>(data);
    int const id = m->id - idBase;
    bool const area = id == kDrawArea, navigation = id == kPan || id == kZoom;
    if (message == kAIMsgGadgetUp) {
        if (!area)
            return 0;
        dragMode = kDragMove;
        picked = kNothing;
        return 1;
    }
    if (!area && !navigation)
        return 0;
    if (message == kAIMsgGadgetDown) {
        last = cPoint2D(m->x, m->y);
        if (navigation)
            return 1;
        std::uint32_t const q = Qualifiers(m);
        dragMode = q & 1 ? kDragAxisPending : q & 4 ? kDragNavigate : kDragMove;
        picked = kNothing;
        if (!IsOrthographic())
            return 1;
        BuildPipe();
        PickPlanes();
        PickCamera();
        return 1;
    }
    // A motion while the gadget is held.
    double const dx = m->x - last.x, dy = m->y - last.y;
    double const k = 2.0 * Zoom() / (side > 0 ? side : 1);
    double DX = k * dx, DY = k * dy;
    std::uint32_t const buttons = Buttons(m);
    if (id == kZoom || (area && dragMode == kDragNavigate && (buttons & 2))) {
        if (IsOrthographic()) {
            double& zoom = Zoom();
            // Kept where the views stay usable: never 0 nor infinite.
            if (dx < 0)
                zoom = std::min(zoom * kZoomStep, kMaxZoom);
            else if (dx > 0)
                zoom = std::max(zoom / kZoomStep, kMinZoom);
            last = cPoint2D(m->x, m->y);
            Redisplay();
        }
        return 1;
    }
    if (id == kPan || (area && dragMode == kDragNavigate && (buttons & 1))) {
        Step(Centre(), DX, DY);
        last = cPoint2D(m->x, m->y);
        Redisplay();
        return 1;
    }
    if (!area)
        return 0;
    if (dragMode == kDragAxisPending) {
        if (std::fabs(dx) > 3)
            dragMode = kDragAlongX;
        else if (std::fabs(dy) > 3)
            dragMode = kDragAlongY;
    }
    if (dragMode == kDragAlongX)
        DY = 0.0;
    else if (dragMode == kDragAlongY)
        DX = 0.0;
    if (dragMode != kDragAxisPending) {
        MovePickedCamera(DX, DY);
        MovePickedPlane(DX, DY);
        MovePickedFocusingDistance(DX, DY);
        last = cPoint2D(m->x, m->y);
    }
    Redisplay();
    return 1;
}

void cView::cViewGUI::PickPlanes()
{
    if (picked != kNothing || !owner)
        return;
    int const px = Pixel32(last.x - offsetX), py = Pixel32(last.y - offsetY);
    int const count = PlaneCount(owner->Planes());
    for (int i = 0; i < count; ++i) {
        cPlane const plane = ReadPlane(PlaneGroup(owner->Planes(), i));
        n3D::PushMultiPlane(pipeline, plane.position, plane.scale, plane.angle, plane.anchor);
        cPoint3D c[4];
        n3D::MultiPlaneCorners(plane.w, plane.h, c);
        bool hit = false;
        for (int e = 0; e < 4 && !hit; ++e)
            hit = pipeline.PickLine(c[e], c[(e + 1) % 4], px, py, kLineTolerance);
        pipeline.PopMatrix();
        if (hit) {
            picked = i;
            if (cFSFMultiPlaneCamera* filter = owner->Filter())
                filter->SelectPlaneCB(i);
            return;
        }
    }
}

void cView::cViewGUI::PickCamera()
{
    if (picked != kNothing || !owner || kind < kTop || kind > kBack)
        return;
    cCamera const cam = ReadCamera(owner->Filter());
    cPoint3D const& p = cam.position;
    double const t = cam.t, tx = cam.tx, fd = cam.focus, L = kRayLength;
    int const px = Pixel32(last.x - offsetX), py = Pixel32(last.y - offsetY);
    auto select = [this](int item) {
        picked = item;
        if (cFSFMultiPlaneCamera* filter = owner->Filter())
            filter->SelectViewCB();
    };
    if (kind == kFront || kind == kBack) {
        if (!showCamera)
            return;
        double const z = p.z - fd;
        cPoint3D const q[4] = {cPoint3D(p.x + tx * fd, p.y + t * fd, z), cPoint3D(p.x + tx * fd, p.y - t * fd, z),
                               cPoint3D(p.x - tx * fd, p.y - t * fd, z), cPoint3D(p.x - tx * fd, p.y + t * fd, z)};
        for (int e = 0; e < 4; ++e)
            if (pipeline.PickLine(q[e], q[(e + 1) % 4], px, py, kLineTolerance)) {
                select(kPickedCamera);
                return;
            }
        return;
    }
    bool const rows = kind == kTop || kind == kBottom;
    if (showCamera) {
        cPoint3D const ray1 = rows ? cPoint3D(p.x + tx * L, p.y, p.z - L) : cPoint3D(p.x, p.y + t * L, p.z - L);
        cPoint3D const ray2 = rows ? cPoint3D(p.x - tx * L, p.y, p.z - L) : cPoint3D(p.x, p.y - t * L, p.z - L);
        bool hit = pipeline.PickLine(p, ray1, px, py, kLineTolerance) ||
                   pipeline.PickLine(p, ray2, px, py, kLineTolerance);
        cCameraIcon const* icon = kind == kTop      ? GetCameraTopIcon()
                                  : kind == kBottom ? GetCameraBottomIcon()
                                  : kind == kLeft   ? GetCameraLeftIcon()
                                                    : GetCameraRightIcon();
        if (!hit && icon && icon->image) {
            cPoint2D const c = pipeline.Apply3Dto2D(p);
            double const left = c.x - icon->hotX, top = c.y - icon->hotY;
            hit = px >= Pixel32(left) && px <= Pixel32(left + icon->image->width + 1) && py >= Pixel32(top) &&
                  py <= Pixel32(top + icon->image->height + 1);
        }
        if (hit) {
            select(kPickedCamera);
            return;
        }
    }
    if (showFocus) {
        cPoint2D const f = pipeline.Apply3Dto2D(cPoint3D(p.x, p.y, p.z - fd));
        long long const distance = rows ? (long long)py - Pixel32(f.y) : (long long)px - Pixel32(f.x);
        if (distance >= -kFocusTolerance && distance <= kFocusTolerance)
            select(kPickedFocus);
    }
}

void cView::cViewGUI::MovePickedCamera(double dx, double dy)
{
    if (picked != kPickedCamera || !IsOrthographic() || !owner)
        return;
    cParameter* position = CameraChild(owner->Filter(), kPosition);
    cPoint3D p = nMPC::Point3(position);
    Step(p, dx, dy);
    nMPC::Point3(position, p);
    Redisplay();
}

void cView::cViewGUI::MovePickedPlane(double dx, double dy)
{
    if (picked < 0 || !IsOrthographic() || !owner)
        return;
    cParameterGroup* plane = PlaneGroup(owner->Planes(), picked);
    if (!plane || plane->ParameterCount() <= cFSFMultiPlaneCamera::kPlanePosition)
        return;
    cParameter* position = plane->Parameter(cFSFMultiPlaneCamera::kPlanePosition);
    cPoint3D p = nMPC::Point3(position);
    Step(p, dx, dy);
    nMPC::Point3(position, p);
    Redisplay();
}

void cView::cViewGUI::MovePickedFocusingDistance(double dx, double dy)
{
    if (picked != kPickedFocus || kind < kTop || kind > kRight || !owner)
        return;
    auto* focus = dynamic_cast<cParameterDouble*>(CameraChild(owner->Filter(), kFocus));
    if (!focus)
        return;
    double fd = focus->Value();
    switch (kind) {
    case kTop: fd -= dy; break;
    case kBottom: fd += dy; break;
    case kLeft: fd -= dx; break;
    default: fd += dx; break;
    }
    if (std::isfinite(fd))
        focus->Value(fd);
    Redisplay();
}

} // namespace nFilterStack
