// The one range of a frame rate, whatever brings it: a project, template or
// footage file, the configuration, a panel, a script. Every real rate fits,
// from a frame every hundred seconds to high-speed footage at a thousand
// frames a second. Work that a rate multiplies stays bounded by it: a
// particle re-simulation takes two steps a frame, and its pre-roll (at most
// 100 s) twice the rate in steps a second, 200,000 steps at the most.
#pragma once

#include "core/limits.h"

namespace nFrameRate {

// What a project takes for a rate it is not given or cannot hold.
constexpr double kDefault = 30.0;

// False for NaN too.
constexpr bool Allowed(double rate)
{
    return rate >= nLimits::kFrameRateLeast && rate <= nLimits::kFrameRateMost;
}

// Tells the user that a rate was refused and what the range is.
void WarnRefused();

// The rate as it is when it lies in the range; otherwise `kept`, after the
// warning. For every rate a user, a setting or a file brings.
double Checked(double rate, double kept);

} // namespace nFrameRate

// A project's frame rate: read as a number, written only through the range.
class cFrameRate {
public:
    // A rate outside the range, 0 included, is the default.
    explicit cFrameRate(double rate) : mRate(nFrameRate::Allowed(rate) ? rate : nFrameRate::kDefault) {}
    operator double() const { return mRate; }
    double Value() const { return mRate; }
    // False, the rate kept, for a rate outside the range.
    [[nodiscard]] bool Set(double rate)
    {
        if (!nFrameRate::Allowed(rate))
            return false;
        mRate = rate;
        return true;
    }

private:
    double mRate;
};
