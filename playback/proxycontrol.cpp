/*
 * Reads the preview from the current project, or gives null without one.
 */
#include "playback/proxycontrol.h"

#include "project/multiproject.h"

cPPreview* CurrentProjectPreview()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mProxy : nullptr;
}
