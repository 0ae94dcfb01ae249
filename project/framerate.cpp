#include "project/framerate.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"

#include <cstdio>
#include <string>

namespace nFrameRate {

namespace {

// "A frame rate lies between %s and %s frames a second: ..."
constexpr int kRefused = 70500;

} // namespace

void WarnRefused()
{
    auto written = [](double bound) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", bound);
        return std::string(number);
    };
    HWarn(FillText(GetLocalString(kRefused), {}, {written(nLimits::kFrameRateLeast), written(nLimits::kFrameRateMost)})
              .c_str());
}

double Checked(double rate, double kept)
{
    if (Allowed(rate))
        return rate;
    WarnRefused();
    return kept;
}

} // namespace nFrameRate
