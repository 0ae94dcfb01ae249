#include "project/framelimit.h"

#include "core/filltext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"

#include <algorithm>
#include <string>

namespace {

// "Frames are numbered from %d to %d: this change would take a layer to frame %d, and is not made."
constexpr int kBeyondFramesText = 70510;

} // namespace

bool AllowFrameRange(long long first, long long last)
{
    if (FramesWithinLimit(first, last))
        return true;
    long long const past = first < -nLimits::kFrameNumber ? first : last;
    std::string const text =
        FillText(GetLocalString(kBeyondFramesText), {-nLimits::kFrameNumber, nLimits::kFrameNumber, past});
    HWarn(text.c_str());
    return false;
}

void cFrameSpan::Add(long long first, long long last)
{
    last = std::max(first, last);
    mFirst = mAny ? std::min(mFirst, first) : first;
    mLast = mAny ? std::max(mLast, last) : last;
    mAny = true;
}

bool cFrameSpan::Allowed() const
{
    return !mAny || AllowFrameRange(mFirst, mLast);
}
