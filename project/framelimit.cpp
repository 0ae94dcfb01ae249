#include "project/framelimit.h"

#include "core/filltext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/warn.h"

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
