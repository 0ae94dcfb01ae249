/*
 * Gives the handles one way to read and write point and number parameters without knowing their
 * exact type. Each function tries the types it knows by dynamic_cast, so null or another type ends
 * in the fallback result or in no change.
 */
#include "filterstack/meta/metapoint.h"

#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"

namespace nFilterStack {

bool MetaPointOf(cParameter const* point, cPoint2D& p)
{
    if (auto const* p2 = dynamic_cast<cParameterPoint2 const*>(point)) {
        cPathPoint2D const v = p2->Value();
        p = cPoint2D(v.x, v.y);
        return true;
    }
    if (auto const* p3 = dynamic_cast<cParameterPoint3 const*>(point)) {
        cPathPoint3D const v = p3->Value();
        p = cPoint2D(v.x, v.y);
        return true;
    }
    return false;
}

cPoint2D MetaPointOr0(cParameter const* point)
{
    // Relies on MetaPointOf leaving p alone when it fails, so the default point is what comes
    // back.
    cPoint2D p;
    MetaPointOf(point, p);
    return p;
}

double MetaNumberOr0(cParameter const* number)
{
    if (auto const* a = dynamic_cast<cParameterAngle const*>(number))
        return a->Value();
    if (auto const* d = dynamic_cast<cParameterDouble const*>(number))
        return d->Value();
    return 0;
}

void MetaSetNumber(cParameter* number, double value)
{
    if (auto* a = dynamic_cast<cParameterAngle*>(number))
        a->Value(value);
    else if (auto* d = dynamic_cast<cParameterDouble*>(number))
        d->Value(value);
}

void MetaMovePoint(cParameter* point, cPoint2D const& delta)
{
    if (auto* p2 = dynamic_cast<cParameterPoint2*>(point)) {
        // The whole value is read, changed and written back in one setter call, so x and y change
        // together and the other fields survive.
        cPathPoint2D v = p2->Value();
        v.x += delta.x;
        v.y += delta.y;
        p2->Value(v);
    } else if (auto* p3 = dynamic_cast<cParameterPoint3*>(point)) {
        cPathPoint3D v = p3->Value();
        v.x += delta.x;
        v.y += delta.y;
        p3->Value(v);
    }
}

} // namespace nFilterStack
