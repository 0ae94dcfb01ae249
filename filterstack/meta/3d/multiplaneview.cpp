/*
 * Sets up a camera and places flat image planes in its scene by issuing calls to a transform
 * pipeline. The camera call replaces the projection and model-view matrices, so it has to come
 * before any plane is pushed.
 */
#include "filterstack/meta/3d/multiplaneview.h"

#include "core/matrix44d.h"
#include "filterstack/meta/3d/transformpipeline3d.h"

namespace n3D {

cPoint3D MultiPlaneUp(cPoint3D const& eye, cPoint3D const& target, double roll)
{
    double ax = target.x - eye.x, ay = target.y - eye.y, az = target.z - eye.z;
    // Written as a negated test so that a NaN distance takes the fallback axis as well as a zero
    // one.
    if (!(ax * ax + ay * ay + az * az > 0.0)) {
        ax = 0.0;
        ay = 0.0;
        az = -1.0;
    }
    cMatrix44d const turn(cMatrix44d::eRotationAxis, -roll, ax, ay, az);
    cPoint3H const up = turn * cPoint3H(0.0, 1.0, 0.0, 1.0);
    return cPoint3D(up.x, up.y, up.z);
}

void MultiPlaneCamera(cTransformPipeline3D& pipeline, int w, int h, double fieldOfView, cPoint3D const& eye,
                      cPoint3D const& target, double roll)
{
    pipeline.Viewport(0, 0, w, h);
    pipeline.MatrixMode(cTransformPipeline3D::kProjection);
    // Perspective and LookAt multiply onto what is there, so each matrix is reset first.
    pipeline.LoadIdentity();
    pipeline.Perspective(fieldOfView, double(w) / double(h), 1.0, 1000.0);
    pipeline.MatrixMode(cTransformPipeline3D::kModelView);
    pipeline.LoadIdentity();
    pipeline.LookAt(eye, target, MultiPlaneUp(eye, target, roll));
}

// The last call acts first on a point. With position (100, 50, 0), scale 2, angle 0 and pivot (10,
// 0), the point (30, 0) becomes 20, then 40, then (140, 50, 0). The model-view mode must be
// current, and the caller pops the matrix when done with the plane.
void PushMultiPlane(cTransformPipeline3D& pipeline, cPoint3D const& position, double scale, double angle,
                    cPoint2D const& pivot)
{
    pipeline.PushMatrix();
    pipeline.Translate(position.x, position.y, position.z);
    pipeline.Scale(scale, scale, 1.0);
    pipeline.RotateZ(-angle);
    pipeline.Translate(-pivot.x, -pivot.y, 0.0);
}

void MultiPlaneCorners(double w, double h, cPoint3D* corners)
{
    corners[0] = cPoint3D(-w / 2, -h / 2, 0);
    corners[1] = cPoint3D(w / 2, -h / 2, 0);
    corners[2] = cPoint3D(w / 2, h / 2, 0);
    corners[3] = cPoint3D(-w / 2, h / 2, 0);
}

} // namespace n3D
