// How the current project shows frame numbers: 0 as numbers, 1 as time codes.
//
// Stand-in: until the layer panel exists no panel shows frame numbers: the mode is only kept in the
// project.
#pragma once

#include "project/multiproject.h"

inline int ReturnModeTimeCode()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mTimeCodeMode : 0;
}

inline void ChangeModeTimeCode(int mode)
{
    if (cMultiProject* project = cMultiProject::Current())
        project->mTimeCodeMode = mode;
}
