#include "project/framerate.h"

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
    std::string text = GetLocalString(kRefused);
    for (double bound : {kLeast, kMost}) {
        std::size_t const at = text.find("%s");
        if (at == std::string::npos)
            break;
        char number[32];
        std::snprintf(number, sizeof number, "%g", bound);
        text.replace(at, 2, number);
    }
    HWarn(text.c_str());
}

double Checked(double rate, double kept)
{
    if (Allowed(rate))
        return rate;
    WarnRefused();
    return kept;
}

} // namespace nFrameRate
