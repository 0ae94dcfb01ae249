#include "filterstack/meta/perspectiveview.h"

#include "filterstack/parameterdouble.h"
#include "project/multiproject.h"

#include <cmath>

namespace nFilterStack {

double PerspectiveDistance(cParameter* distance)
{
    if (auto* d = dynamic_cast<cParameterDouble*>(distance)) {
        double const f = d->Value();
        if (std::isfinite(f))
            return f;
    }
    return 0.0;
}

cPoint2D PerspectiveView(cParameter* distance, cPoint3D const& p)
{
    double const f = PerspectiveDistance(distance);
    if (f == 0.0)
        return cPoint2D(p.x, p.y);
    cPoint2D const size = ProjectSize();
    double d = f + p.z;
    if (d == 0.0)
        d = 1e-5;
    double const s = f / d;
    return cPoint2D(s * (p.x - size.x / 2) + size.x / 2, s * (p.y - size.y / 2) + size.y / 2);
}

cPoint2D ProjectSize()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? cPoint2D(project->mWidth, project->mHeight) : cPoint2D();
}

} // namespace nFilterStack
