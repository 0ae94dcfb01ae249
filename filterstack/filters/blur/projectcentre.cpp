/*
 * Halves the current project's size in floating point, so an odd width such as 1921 keeps its
 * half, 960.5.
 */
#include "filterstack/filters/blur/projectcentre.h"

#include "project/multiproject.h"

namespace nFilterStack {

cPathPoint2D CurrentProjectCentre()
{
    cMultiProject const* project = cMultiProject::Current();
    if (!project)
        return cPathPoint2D{};
    return cPathPoint2D{project->mWidth / 2.0, project->mHeight / 2.0, 0};
}

} // namespace nFilterStack
