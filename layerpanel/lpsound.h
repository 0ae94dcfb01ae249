// The sound track of a project as the layer panel loads and frees it.
//
// Stand-in: until the layer panel exists the track is only opened or freed: no waveform preview is
// made and nothing is redrawn.
#pragma once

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

// Asks for a sound file and loads it as the current project's track.
// Stand-in: the layer panel's file request does not exist yet: nothing is loaded.
inline void LPLoadSound() {}
// Removes the current project's sound track.
// Stand-in: without the layer panel's undo records the track is freed without an undo step.
inline void LPDeleteSound()
{
    LPFastFreeSound();
}
