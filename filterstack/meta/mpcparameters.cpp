#include "filterstack/meta/mpcparameters.h"

#include "filterstack/meta/3d/multiplaneview.h"
#include "filterstack/meta/3d/transformpipeline3d.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"

#include <cmath>

namespace nFilterStack::nMPC {

cPoint3D Point3(cParameter const* p)
{
    if (auto const* point = dynamic_cast<cParameterPoint3 const*>(p)) {
        cPathPoint3D const v = point->Value();
        return cPoint3D(v.x, v.y, v.z);
    }
    return cPoint3D();
}

cPoint2D Point2(cParameter const* p)
{
    if (auto const* point = dynamic_cast<cParameterPoint2 const*>(p)) {
        cPathPoint2D const v = point->Value();
        return cPoint2D(v.x, v.y);
    }
    return cPoint2D();
}

double Angle(cParameter const* p)
{
    auto const* angle = dynamic_cast<cParameterAngle const*>(p);
    return angle ? angle->Value() : 0.0;
}

double Real(cParameter const* p, double missing)
{
    auto const* real = dynamic_cast<cParameterDouble const*>(p);
    return real ? real->Value() : missing;
}

void Point3(cParameter* p, cPoint3D const& v)
{
    auto* point = dynamic_cast<cParameterPoint3*>(p);
    if (!point || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        return;
    cPathPoint3D value = point->Value();
    value.x = v.x;
    value.y = v.y;
    value.z = v.z;
    point->Value(value);
}

void Angle(cParameter* p, double degrees)
{
    auto* angle = dynamic_cast<cParameterAngle*>(p);
    if (angle && std::isfinite(degrees))
        angle->Value(degrees);
}

void Camera(n3D::cTransformPipeline3D& pipeline, int w, int h, cParameter const* fieldOfView,
            cParameter const* position, cParameter const* roll)
{
    pipeline.Reset();
    cPoint3D const eye = Point3(position);
    cPoint3D const centre(eye.x, eye.y, eye.z - 1000.0);
    n3D::MultiPlaneCamera(pipeline, w, h, Real(fieldOfView, 0.0) * kDegree, eye, centre, Angle(roll) * kDegree);
}

cPoint2D ToHud(cMetaHudContext* context, cPoint2D const& p)
{
    return context ? context->ToHud(p) : p;
}

cPoint2D ToProject(cMetaHudContext* context, cPoint2D const& p)
{
    return context ? context->ToProject(p) : p;
}

} // namespace nFilterStack::nMPC
