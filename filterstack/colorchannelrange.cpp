#include "filterstack/colorchannelrange.h"

#include <algorithm>
#include <cmath>

void cColorChannelRange::SoftnessIn(double v)
{
    softnessIn = std::min(toleranceIn, v);
}

void cColorChannelRange::ToleranceIn(double v)
{
    toleranceIn = std::min(toleranceOut, v);
    softnessIn = std::min(toleranceIn, softnessIn);
}

void cColorChannelRange::ToleranceOut(double v)
{
    toleranceOut = std::max(toleranceIn, v);
    softnessOut = std::max(toleranceOut, softnessOut);
}

void cColorChannelRange::SoftnessOut(double v)
{
    softnessOut = std::max(toleranceOut, v);
}

namespace {

// A bound fit for the tables: a value that is not a number counts as 0, and
// huge ones are held where the conversion to an integer is defined.
double Bound(double v)
{
    return std::isfinite(v) ? std::clamp(v, -1e6, 1e6) : 0.0;
}

} // namespace

void cColorChannelRange::RenderLUT(unsigned char* lut) const
{
    if (!active) {
        std::fill(lut, lut + 256, static_cast<unsigned char>(255));
        return;
    }
    double const s0 = std::max(0.0, Bound(softnessIn) * 255.0);
    double const t0 = std::max(0.0, Bound(toleranceIn) * 255.0);
    double const t1 = std::min(255.0, Bound(toleranceOut) * 255.0);
    double const s1 = std::min(255.0, Bound(softnessOut) * 255.0);
    // The ramps truncate toward zero, as the pixel engines do.
    for (int i = 0; i < 256; ++i) {
        double const x = i;
        int v;
        if (x < s0 || x > s1)
            v = 0;
        else if (x >= t0 && x <= t1)
            v = 255;
        else if (x < t0)
            v = int((x - s0) * 255.0 / (t0 - s0));
        else
            v = int((s1 - x) * 255.0 / (s1 - t1));
        lut[i] = static_cast<unsigned char>(std::clamp(v, 0, 255));
    }
}

namespace {

int Wrap359(long d)
{
    d %= 359;
    return int(d < 0 ? d + 359 : d);
}

// A bound (0 to 1) as a degree on the 359-step circle, truncated.
int Degree(double v)
{
    return Wrap359(long(Bound(v) * 359.0));
}

} // namespace

void cColorChannelRange::RenderHueLUT(int* lut) const
{
    if (!active) {
        std::fill(lut, lut + 360, 359);
        return;
    }
    int const s = Degree(softnessIn);
    int const a = Wrap359(Degree(toleranceIn) - s);
    int const b = Wrap359(Degree(toleranceOut) - s);
    int const c = Wrap359(Degree(softnessOut) - s);
    int work[360] = {};
    for (int k = 1; k < a; ++k)
        work[k] = k * 359 / a;
    for (int k = a; k < b; ++k)
        work[k] = 359;
    work[b] = 359;
    for (int k = b + 1; k < c; ++k)
        work[k] = (c - k) * 359 / (c - b);
    for (int k = 0; k < 360; ++k)
        lut[(k + s) % 360] = work[k];
}
