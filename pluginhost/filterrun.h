// A plug-in run as a filter over the current image or the selected images of
// the current layer (code 130), one undo step for the whole run.
#pragma once

#include <cstdint>

struct PIFilter;

// Runs the plug-in's PI_SequenceStart, then PI_Start, PI_Work and PI_Finish
// per image, then PI_SequenceFinish; the apply driver's result (0 refused).
intptr_t GereCB_Execute(PIFilter* filter);
// Set by every image of a run; the composite display is regenerated before it
// is next read, which clears it.
extern int PIDisplayStale;
