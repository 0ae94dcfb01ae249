#include "filterstack/meta/mpc3dview/mpc3dviewscene.h"

#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/meta/mpcparameters.h"
#include "filterstack/meta/perspectiveview.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parametersource.h"

#include <cmath>

namespace nFilterStack::nMPCView {

cParameter* CameraChild(cFSFMultiPlaneCamera const* filter, int i)
{
    cParameterGroup const* group = filter ? filter->ViewGroup() : nullptr;
    return group && i < group->ParameterCount() ? group->Parameter(i) : nullptr;
}

cCamera ReadCamera(cFSFMultiPlaneCamera const* filter)
{
    cCamera c;
    c.position = nMPC::Point3(CameraChild(filter, kPosition));
    c.roll = nMPC::Angle(CameraChild(filter, kRoll)) * nMPC::kDegree;
    c.fieldOfView = nMPC::Real(CameraChild(filter, kFieldOfView), 0.0) * nMPC::kDegree;
    c.blur = nMPC::Real(CameraChild(filter, kBlur), 0.0);
    c.focus = nMPC::Real(CameraChild(filter, kFocus), 1000.0);
    c.t = std::tan(c.fieldOfView / 2.0);
    cPoint2D const project = ProjectSize();
    c.tx = project.y > 0.0 ? c.t * project.x / project.y : c.t;
    return c;
}

int PlaneCount(cParameter const* planes)
{
    auto const* array = dynamic_cast<cParameterGroupArray const*>(planes);
    return array ? array->ParameterCount() : 0;
}

cParameterGroup* PlaneGroup(cParameter const* planes, int i)
{
    auto const* array = dynamic_cast<cParameterGroupArray const*>(planes);
    return array && i >= 0 && i < array->ParameterCount() ? dynamic_cast<cParameterGroup*>(array->Parameter(i))
                                                           : nullptr;
}

cPlane ReadPlane(cParameterGroup const* plane)
{
    using F = cFSFMultiPlaneCamera;
    cPlane p;
    if (!plane)
        return p;
    auto child = [plane](int i) { return i < plane->ParameterCount() ? plane->Parameter(i) : nullptr; };
    if (auto const* source = dynamic_cast<cParameterImageSource const*>(child(F::kPlaneImage))) {
        p.w = source->ValuePtr()->RawWidth();
        p.h = source->ValuePtr()->RawHeight();
    }
    if (auto const* tile = dynamic_cast<cParameterEnumA const*>(child(F::kPlaneTile)))
        p.tile = tile->ValueGUI();
    p.anchor = nMPC::Point2(child(F::kPlanePivot));
    p.position = nMPC::Point3(child(F::kPlanePosition));
    p.angle = nMPC::Angle(child(F::kPlaneRotation)) * nMPC::kDegree;
    p.scale = nMPC::Real(child(F::kPlaneScale), 100.0) / 100.0;
    if (auto const* colour = dynamic_cast<cParameterColor const*>(child(F::kPlaneColour)))
        p.colour = colour->Value();
    return p;
}

} // namespace nFilterStack::nMPCView
