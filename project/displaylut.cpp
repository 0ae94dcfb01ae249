/*
 * Turns the process-wide gamma, gain and offset settings into a 256-entry pixel table and runs
 * colours through it both ways. The constructor copies the settings, fills the table with the
 * forward curve, then switches itself off when the copied curves change nothing. Apply looks
 * pixels up in the table, while Invert computes the inverse curve for one pixel without it. The
 * free functions at the end accept a null table, which is what CurrentDisplayLut returns when no
 * project is current.
 */
#include "project/displaylut.h"

#include "project/multiproject.h"

#include <algorithm>
#include <cmath>

double cDisplayLut::sgGammaRed = 1.0, cDisplayLut::sgGammaGreen = 1.0, cDisplayLut::sgGammaBlue = 1.0;
double cDisplayLut::sgGainRed = 1.0, cDisplayLut::sgGainGreen = 1.0, cDisplayLut::sgGainBlue = 1.0;
double cDisplayLut::sgOffsetRed = 0.0, cDisplayLut::sgOffsetGreen = 0.0, cDisplayLut::sgOffsetBlue = 0.0;
bool cDisplayLut::sgLockGamma = true, cDisplayLut::sgLockGain = true, cDisplayLut::sgLockOffset = true;
bool cDisplayLut::sgEnable = false;

namespace {

constexpr double kSmallest = 0.01, kLargest = 100.0;

int Limit(double t)
{
    // Negated so that NaN also ends up as 0 instead of reaching the int conversion.
    if (!(t > 0))
        return 0;
    return t >= 255 ? 255 : int(t);
}

double Finite(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace

double cDisplayLut::SafeGamma(double v)
{
    if (!std::isfinite(v))
        return 1.0;
    return std::clamp(v, kSmallest, kLargest);
}

double cDisplayLut::SafeGain(double v)
{
    if (!std::isfinite(v))
        return 1.0;
    return std::clamp(v, -kLargest, kLargest);
}

int cDisplayLut::Gamma(int v, double gamma, double gain, double offset)
{
    gamma = SafeGamma(gamma);
    gain = SafeGain(gain);
    offset = std::clamp(Finite(offset, 0.0), -kLargest, kLargest);
    // Zero is split off because log(0) is minus infinity. With gamma 2, gain 1 and offset 0, 128
    // becomes sqrt(128/255), about 0.7085, and rounds to 181.
    const double t = v <= 0 ? offset : std::exp(std::log(v / 255.0) / gamma) * gain + offset;
    return Limit(std::trunc(t * 255 + 0.5));
}

int cDisplayLut::InvGamma(int v, double gamma, double gain, double offset)
{
    gamma = SafeGamma(gamma);
    gain = SafeGain(gain);
    offset = std::clamp(Finite(offset, 0.0), -kLargest, kLargest);
    // SafeGain lets 0 through, and the next step divides by it.
    if (gain == 0)
        return 0;
    const double x = (v / 255.0 - offset) / gain;
    if (x == 0)
        return 0;
    const double r = std::exp(std::log(x) * gamma) * 255;
    // A negative x has a NaN logarithm and gives 0. With the settings of the example in Gamma, 181
    // comes back as 128.47 and truncates to 128.
    return std::isnan(r) ? 0 : Limit(std::trunc(r));
}

cDisplayLut::cDisplayLut()
    : mGamma{sgGammaRed, sgGammaGreen, sgGammaBlue}, mGain{sgGainRed, sgGainGreen, sgGainBlue},
      mOffset{sgOffsetRed, sgOffsetGreen, sgOffsetBlue}, mActive(sgEnable)
{
    BuildTable();
    bool identity = true;
    for (int c = 0; c < 3; ++c)
        identity = identity && mGamma[c] == 1.0 && mGain[c] == 1.0 && mOffset[c] == 0.0;
    // An identity curve overrides sgEnable, but the table stays filled for Entry.
    if (identity)
        mActive = false;
}

cDisplayLut::~cDisplayLut() = default;

void cDisplayLut::BuildTable()
{
    for (int i = 0; i < 256; ++i)
        mTable[i] = nPixel::Make(unsigned(i), unsigned(Gamma(i, mGamma[0], mGain[0], mOffset[0])),
                                 unsigned(Gamma(i, mGamma[1], mGain[1], mOffset[1])),
                                 unsigned(Gamma(i, mGamma[2], mGain[2], mOffset[2])));
}

Pixel cDisplayLut::Invert(Pixel p) const
{
    if (!mActive)
        return p;
    return nPixel::Make(nPixel::Alpha(p), unsigned(InvGamma(int(nPixel::Red(p)), mGamma[0], mGain[0], mOffset[0])),
                        unsigned(InvGamma(int(nPixel::Green(p)), mGamma[1], mGain[1], mOffset[1])),
                        unsigned(InvGamma(int(nPixel::Blue(p)), mGamma[2], mGain[2], mOffset[2])));
}

void cDisplayLut::Apply(Pixel* pixels, int w, int h, int pitch) const
{
    if (!mActive || h < 1 || w < 1 || !pixels)
        return;
    for (int y = 0; y < h; ++y) {
        Pixel* row = pixels + std::size_t(y) * std::size_t(pitch);
        for (int x = 0; x < w; ++x) {
            const Pixel p = row[x];
            // Alpha is the low byte, followed by red, green and blue; each channel picks its own
            // table entry and keeps just its own byte of it.
            row[x] = (p & 0xffu) | (mTable[nPixel::Red(p)] & 0x0000ff00u) | (mTable[nPixel::Green(p)] & 0x00ff0000u) |
                     (mTable[nPixel::Blue(p)] & 0xff000000u);
        }
    }
}

void DeleteDisplayLut(cDisplayLut* lut)
{
    delete lut;
}

cDisplayLut* CurrentDisplayLut()
{
    cMultiProject* p = cMultiProject::Current();
    return p ? p->mDisplayLut : nullptr;
}

void ApplyDisplayLut(cDisplayLut* lut, Pixel* first, int w, int h, int pitch)
{
    if (lut)
        lut->Apply(first, w, h, pitch);
}

Pixel InvertDisplayLut(cDisplayLut* lut, Pixel p)
{
    return lut ? lut->Invert(p) : p;
}
