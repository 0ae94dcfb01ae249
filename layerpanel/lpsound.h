// The sound track of a project as the layer panel loads and frees it.
#pragma once

#include "layerpanel/lpview.h"

class cMultiProject;

// Opens a sound file as the project's track starting at offset (seconds), with
// its waveform preview; 1, or 0 when the file holds no sound.
int LPFastLoadSound(cMultiProject* project, char const* path, double offset);
// Frees the current project's track and its preview.
void LPFastFreeSound();
