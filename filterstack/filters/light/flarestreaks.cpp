#include "filterstack/filters/light/flarestreaks.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace nFilterStack {

namespace {

// a·b + c wrapping at 32 bits.
int32_t Wrap(int32_t a, int32_t b, int32_t c)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
}

} // namespace

cFlareStreaks::cFlareStreaks(Pixel colour, double brightness, double size, double position, int blades, double shape,
                             double rotation, int count, int seed, int secondSeed, double base, double variation,
                             Pixel const& elementColour, cProfile const& falloff, double aspect)
    : cFlare(colour, brightness, size, position, blades, shape, rotation, aspect),
      mCount(std::clamp(count, 1, kMaxStreaks)), mSeed(seed), mSecondSeed(secondSeed), mBase(base),
      mVariation(variation), mLook(elementColour, falloff)
{
}

cFlareStreaks::cFlareStreaks(Pixel colour, double brightness, double size, double position, int blades, double shape,
                             double rotation, int count, int seed, int secondSeed, double base, double variation,
                             cGradient const& gradient, cProfile const& falloff, double aspect)
    : cFlare(colour, brightness, size, position, blades, shape, rotation, aspect),
      mCount(std::clamp(count, 1, kMaxStreaks)), mSeed(seed), mSecondSeed(secondSeed), mBase(base),
      mVariation(variation), mLook(gradient, falloff)
{
}

bool cFlareStreaks::PreRender(RGBABlock* dst)
{
    mGenerator.mSeed1 = mSeed;
    mGenerator.Reset();
    mGenerator.mSeed2 = Wrap(7835, mSeed, 21493);
    mGenerator.Reset();
    for (int i = 0; i < mCount; ++i) {
        double mean = 0.0;
        for (int k = 0; k < 6; ++k)
            mean += mUniform();
        mean *= 0.16666666666666666;
        mLengths[static_cast<size_t>(i)] = (1.0 - mBase) * mean + mBase;
    }
    if (mVariation > 0.0) {
        mGenerator.mSeed1 = Wrap(534, mSecondSeed, 8365);
        mGenerator.Reset();
        mGenerator.mSeed2 = Wrap(21493, mSeed, 7835);
        mGenerator.Reset();
        for (int i = 0; i < mCount; ++i) {
            double& length = mLengths[static_cast<size_t>(i)];
            length = std::clamp(length + mUniform() * mVariation, 0.0, 1.0);
        }
    }
    return Clip(dst);
}

void cFlareStreaks::Render(RGBABlock* dst, nField::eFieldPosition field) const
{
    if (!std::isfinite(mRotation))
        return;
    cFlareLook::cTables t;
    mLook.Build(mColour, t);
    cFlareRows const r(*this, dst);
    bool const gradient = mLook.Gradient();
    double const size = mSize;
    for (int y = r.First(field); y < r.ye; y += cFlareRows::Step(field)) {
        Pixel* row = dst->pixels + static_cast<long>(y) * dst->width;
        double const dy = (y - mCentre.y) * mAspect;
        for (int x = r.xs; x < r.xe; ++x) {
            double const dx = mCentre.x - x;
            double const d = std::sqrt(dx * dx + dy * dy);
            double const f = size - d;
            if (!(f > 0.0))
                continue;
            double phi = std::fmod(std::atan2(dy, dx) - mRotation, kFlareTwoPi);
            if (phi < 0.0)
                phi += kFlareTwoPi;
            double const s = (phi / kFlareTwoPi + 1.51) * mCount;
            double const whole = std::floor(s);
            double const fraction = s - whole;
            int const i = static_cast<int>(whole) % mCount;
            int const j = (i + 1) % mCount;
            double const length = (1.0 - fraction) * mLengths[static_cast<size_t>(i)] +
                                  fraction * mLengths[static_cast<size_t>(j)];
            double const g = length * length * f;
            if (!(g >= 0.0 && g <= size))
                continue;
            double const w = 1.0 - g / size;
            double const v = d / size;
            unsigned short const entry = t.lut[FalloffEntry(v)];
            if (gradient)
                AddLight(row[x], t.colours[static_cast<int>(255.0 * w)], Strength(entry, mBrightness));
            else
                AddLight(row[x], t.colour, Strength(entry, w * mBrightness));
        }
    }
}

} // namespace nFilterStack
