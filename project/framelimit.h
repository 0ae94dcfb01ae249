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

// The ranges an edit of several layers would give them, gathered and tried
// whole: one warning for all of them.
class cFrameSpan {
public:
    // A range first ... last (last = first - 1: a layer without images).
    void Add(long long first, long long last);
    // AllowFrameRange over every range added; true when none was.
    bool Allowed() const;

private:
    long long mFirst = 0, mLast = 0;
    bool mAny = false;
};
