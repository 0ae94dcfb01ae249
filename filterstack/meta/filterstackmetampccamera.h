// The canvas handle of the multiplane camera: the outlines of all planes as
// the camera sees them, and drags anywhere on the canvas that move the
// camera: a plain drag pans it, Shift with the primary button moves it in
// depth, Shift with the secondary button rolls it about the page centre.
// The planes are drawn from a copy taken when the handle was made.
#pragma once

#include "core/array.h"
#include "core/pixel.h"
#include "core/point3d.h"
#include "filterstack/meta/3d/transformpipeline3d.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cFilterStackMetaMPCCamera : public cMetaObject {
public:
    // One plane as the handle draws it (scale a factor, angle in degrees).
    struct cPlane {
        Pixel colour = 0;
        int tile = 0;
        int width = 0;
        int height = 0;
        cPoint2D anchor;
        cPoint3D position;
        double angle = 0.0;
        double scale = 1.0;
    };

    cFilterStackMetaMPCCamera(tCallback const& select, int width, int height, cParameter* cameraPosition,
                              cParameter* cameraTarget, cParameter* cameraRoll, cParameter* fieldOfView,
                              cArray<cPlane> const& planes);
    ~cFilterStackMetaMPCCamera() override = default;

    // The camera position and target parameters' points replaced, their interpolation kept.
    void CameraEye(cPoint3D const& p);
    void CameraLookAt(cPoint3D const& p);
    void BuildPlumbing();

    void Draw(cMetaHudContext* context) override;
    // Found wherever the pointer is.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const&, cPoint2D const&) override {}
    void Pick(cPoint2D const&) override {}
    void Unpick(cPoint2D const&, cPoint2D const&) override {}
    void Unpick() override {}
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    // A drag of the selection does not move the camera.
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;
    void ToogleSelection(cPoint2D const&) override { mSelected = !mSelected; }
    void Select(cPoint2D const&) override { mSelected = true; }
    void Unselect(cPoint2D const&) override { mSelected = false; }
    using cMetaObject::Select;
    void Select() override { mSelected = true; }
    void Unselect() override { mSelected = false; }

private:
    // The pointer's angle about the page centre on the display, degrees in [0, 360),
    // counter-clockwise positive.
    double PointerAngle(cPointDevice const* device);

    int mWidth, mHeight;
    cParameter* mCameraPosition;
    cParameter* mCameraTarget;
    cParameter* mCameraRoll;
    cParameter* mFieldOfView;
    cArray<cPlane> mPlanes;
    n3D::cTransformPipeline3D mPipeline;
    cPoint2D mLast;
    double mStartAngle = 0.0;
};

} // namespace nFilterStack
