// The frame numbers a project holds: within -2^20 ... 2^20 (as many frames as an
// export makes), so that a project's length and the sums over its frames stay
// well within int. The project file's reader refuses a file that goes past, and
// every edit that moves or adds frames is held to the same bound, so that the
// program never writes a project its reader refuses.
#pragma once

constexpr int kFrameNumberLimit = 1 << 20;

// Whether every frame of first ... last lies within the bound.
constexpr bool FramesWithinLimit(long long first, long long last)
{
    return first >= -kFrameNumberLimit && last <= kFrameNumberLimit && first <= last;
}

// The same for an edit: false, after one warning that says the bound, when the
// edit would take a frame past it.
bool AllowFrameRange(long long first, long long last);
