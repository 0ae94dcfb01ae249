// The sound track of a project as the layer panel loads and frees it.
//
// The undoable commands are in lpview.h.
#pragma once

#include "layerpanel/lpview.h"
#include "platform/soundsequence.h"
#include "project/multiproject.h"

// Loads a sound file as the project's sound track starting at start (seconds). 1,
// or 0 when the file holds no sound (the project then has none).
inline int LPFastLoadSound(cMultiProject* project, char const* path, double start)
{
    if (!project || !path)
        return 0;
    delete project->mSound;
    project->mSound = OpenSoundSequence(path, start);
    project->mSoundStart = start;
    return project->mSound ? 1 : 0;
}

// Frees the current project's sound track.
inline void LPFastFreeSound()
{
    if (cMultiProject* project = cMultiProject::Current()) {
        delete project->mSound;
        project->mSound = nullptr;
    }
}
