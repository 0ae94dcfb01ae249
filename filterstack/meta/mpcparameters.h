// What the multiplane camera's canvas handles read from and write to the
// filter's parameters: each read falls back to a default when the parameter
// is missing or of another class, each write is skipped then, and a value
// that is not finite is never written.
#pragma once

#include "core/point2d.h"
#include "core/point3d.h"

namespace n3D {
class cTransformPipeline3D;
}

namespace nFilterStack {

class cMetaHudContext;
class cParameter;

namespace nMPC {

inline constexpr double kDegree = 3.14159265358979323846 / 180.0;

cPoint3D Point3(cParameter const* p);
cPoint2D Point2(cParameter const* p);
double Angle(cParameter const* p);
// A cParameterDouble (bounded or not).
double Real(cParameter const* p, double missing);
// A cParameterPoint3 keeping its interpolation.
void Point3(cParameter* p, cPoint3D const& v);
// A cParameterAngle.
void Angle(cParameter* p, double degrees);

// The handles' camera from the parameters: reset, viewport w x h, the field of
// view (degrees), looking from the camera position along -z, rolled (degrees).
void Camera(n3D::cTransformPipeline3D& pipeline, int w, int h, cParameter const* fieldOfView,
            cParameter const* position, cParameter const* roll);

// Project to display coordinates and back through the context (unchanged without one).
cPoint2D ToHud(cMetaHudContext* context, cPoint2D const& p);
cPoint2D ToProject(cMetaHudContext* context, cPoint2D const& p);

} // namespace nMPC

} // namespace nFilterStack
