/*
 * Scales the project's composite to the switch's thumbnail, giving null without a project or a
 * composite.
 */
#include "projectfile/projecticon.h"

#include "formats/layericonratio.h"
#include "project/multiproject.h"
#include "projectfile/projectformat.h"

RGBABlock* FaitProjectIcon(cMultiProject* project)
{
    if (!project || !project->mWork)
        return nullptr;
    return FaitLayerIconSizeRatio(project->mWork, nProjectFile::kIconSide, project->mPixelRatio, false);
}
