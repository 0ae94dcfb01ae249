// The multiplane camera's renderer: flat image planes standing in 3D space,
// seen through a perspective camera looking from the eye toward the target,
// drawn far to near over what the destination already holds, with optional
// tiling and a depth-of-field blur. Built for one render, applied once.
#pragma once

#include "blend/blendingmodes.h"
#include "core/point2d.h"
#include "core/point3d.h"
#include "filterstack/imagesource.h"
#include "raster/field.h"

#include <vector>

struct RGBABlock;

namespace nFilterStack {
class cRenderContext;
}

class cRenderMultiPlaneCamera {
public:
    enum eTileMode : int { kTileNone = 0, kTileHorizontal = 1, kTileVertical = 2, kTileBoth = 3 };

    // One plane: its image, tiling, the pivot (image pixels from the image's
    // centre) placed at the position, rotation about the depth axis (radians),
    // uniform scale, opacity 0 to 1 (0 leaves it out), weight in the depth blur
    // and blending mode.
    class cPlane {
    public:
        cPlane() = default;
        cPlane(cImageSource image, eTileMode tile, cPoint2D const& pivot, cPoint3D const& position, double angle,
               double scale, double opacity, double blur, eBlendingModesRGBA mode);

        cImageSource image;
        eTileMode tile = kTileNone;
        cPoint2D pivot;
        cPoint3D position;
        double angle = 0.0;
        double scale = 1.0;
        double opacity = 1.0;
        double blur = 0.0;
        eBlendingModesRGBA mode = kBlendingBlend;
    };

    // roll and fieldOfView in radians; a depth blur of 0 or less draws every
    // plane sharp; focus: the distance in front of the eye of the sharp depth.
    cRenderMultiPlaneCamera(RGBABlock const* source, RGBABlock* destination, cPoint3D const& eye,
                            cPoint3D const& target, double roll, double fieldOfView, double depthBlur, double focus,
                            cArray<cPlane> const& planes, nFilterStack::cRenderContext const& context,
                            nField::eFieldPosition field);
    virtual ~cRenderMultiPlaneCamera();
    cRenderMultiPlaneCamera(cRenderMultiPlaneCamera const&) = delete;
    cRenderMultiPlaneCamera& operator=(cRenderMultiPlaneCamera const&) = delete;

    virtual void Apply();

private:
    RGBABlock const* mSource;
    RGBABlock* mDestination;
    cPoint3D mEye;
    cPoint3D mTarget;
    double mRoll;
    double mFieldOfView;
    double mDepthBlur;
    double mFocus;
    std::vector<cPlane> mPlanes;
    nFilterStack::cRenderContext const* mContext;
    nField::eFieldPosition mField;
};

// Builds a renderer with the arguments, applies it and destroys it.
void RenderMultiPlaneCamera(RGBABlock const* source, RGBABlock* destination, cPoint3D const& eye,
                            cPoint3D const& target, double roll, double fieldOfView, double depthBlur, double focus,
                            cArray<cRenderMultiPlaneCamera::cPlane>& planes,
                            nFilterStack::cRenderContext const& context, nField::eFieldPosition field);
