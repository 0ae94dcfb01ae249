// The canvas handle of one plane of the multiplane camera: the plane's
// outline as the camera sees it (extended along its tiled axes), its image's
// name and a handle at its pivot. A drag moves the plane across the picture,
// Shift with the primary button moves it in depth, Shift with the secondary
// button turns it about its pivot; a press makes it the current plane. The
// parameters are the filter's, borrowed; any may be missing. The camera
// target is taken for the camera's sake and never read: the handle looks along -z.
#pragma once

#include "core/pixel.h"
#include "core/point3d.h"
#include "filterstack/meta/3d/transformpipeline3d.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cFilterStackMetaMPCPlane : public cMetaObject {
public:
    cFilterStackMetaMPCPlane(tCallback const& select, cParameter* colour, cParameter* tile, int width, int height,
                             cParameter* cameraPosition, cParameter* cameraTarget, cParameter* cameraRoll,
                             cParameter* fieldOfView, cParameter* image, cParameter* anchor, cParameter* position,
                             cParameter* angle, cParameter* scale);
    ~cFilterStackMetaMPCPlane() override = default;

    void IsCurrent(bool current) { mCurrent = current; }
    bool IsCurrent() const { return mCurrent; }
    // The position parameter's point replaced, its interpolation kept.
    void Position(cPoint3D const& p);
    // The pipeline and the corners from the parameters' current values.
    void BuildPlumbing();

    void Draw(cMetaHudContext* context) override;
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& a, cPoint2D const& b) override;
    void Pick(cPoint2D const& p) override;
    void Unpick(cPoint2D const& a, cPoint2D const& b) override;
    void Unpick() override { mPicked = false; }
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    void GlobalDrag(cPoint2D const& delta) override;
    using cMetaObject::GlobalDrag;
    void ToogleSelection(cPoint2D const& a, cPoint2D const& b) override;
    void ToogleSelection(cPoint2D const&) override { mSelected = !mSelected; }
    void Select(cPoint2D const& a, cPoint2D const& b) override;
    void Unselect(cPoint2D const& a, cPoint2D const& b) override;
    void Select(cPoint2D const&) override { mSelected = true; }
    void Unselect(cPoint2D const&) override { mSelected = false; }
    using cMetaObject::Select;
    void Select() override { mSelected = true; }
    void Unselect() override { mSelected = false; }

private:
    // The projected pivot, in project coordinates (after BuildPlumbing).
    cPoint2D Anchor() const;
    // Whether the projected pivot lies in the rectangle of two corners, bounds included.
    bool Inside(cPoint2D const& a, cPoint2D const& b);

    int mWidth, mHeight;
    cParameter* mColour;
    cParameter* mTile;
    cParameter* mCameraPosition;
    cParameter* mCameraRoll;
    cParameter* mFieldOfView;
    cParameter* mImage;
    cParameter* mAnchor;
    cParameter* mPosition;
    cParameter* mAngle;
    cParameter* mScale;
    cPoint3D mCorners[4];
    n3D::cTransformPipeline3D mPipeline;
    bool mCurrent = false;
    cPoint2D mLast;
};

// The dimmed form of an outline colour: each byte c to floor(floor(171 c / 256) / 2).
Pixel MPCDimmed(Pixel colour);

} // namespace nFilterStack
