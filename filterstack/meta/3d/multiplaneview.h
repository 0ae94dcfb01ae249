// The multiplane camera's view, shared by its renderer and its canvas
// handles: a perspective camera over a w x h viewport looking from the eye
// toward a target, rolled about its viewing axis, and a plane's own
// coordinates (image pixels about the image's centre) placed in the scene.
#pragma once

#include "core/point2d.h"
#include "core/point3d.h"

namespace n3D {

class cTransformPipeline3D;

// The up vector (0, 1, 0) turned by -roll (radians) about the axis from the
// eye to the target; looking along -z when the two coincide.
cPoint3D MultiPlaneUp(cPoint3D const& eye, cPoint3D const& target, double roll);

// Viewport (0, 0, w, h); projection Perspective(fieldOfView, w / h, 1, 1000);
// model-view LookAt(eye, target, up rolled); the mode left at model-view.
void MultiPlaneCamera(cTransformPipeline3D& pipeline, int w, int h, double fieldOfView, cPoint3D const& eye,
                      cPoint3D const& target, double roll);

// Pushes the model-view matrix and multiplies the plane's placement onto it:
// a point c of the plane lands at position + scale * Rz(-angle)(c - pivot).
void PushMultiPlane(cTransformPipeline3D& pipeline, cPoint3D const& position, double scale, double angle,
                    cPoint2D const& pivot);

// The corners of a w x h image about its centre: top left, top right, bottom
// right, bottom left.
void MultiPlaneCorners(double w, double h, cPoint3D* corners);

} // namespace n3D
