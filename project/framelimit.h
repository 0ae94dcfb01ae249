// The one rule of the frame numbers a project holds (nLimits::kFrameNumber).
// Every range a layer or a project takes passes it: the setters of the model
// (cLayer::SetRange, cMultiProject::SetFirstFrame) refuse what goes past, the
// readers of files and templates refuse such a file, and an edit that would take
// a frame past it is refused whole, said once, before it changes anything.
#pragma once

#include "core/limits.h"

// Whether every frame of first ... last lies within the bound.
constexpr bool FramesWithinLimit(long long first, long long last)
{
    return first >= -nLimits::kFrameNumber && last <= nLimits::kFrameNumber && first <= last;
}

// The same for an edit: false, after one warning that says the bound, when the
// edit would take a frame past it.
bool AllowFrameRange(long long first, long long last);
