#include "filterstack/filters/light/flarestreaks.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace nFilterStack {

namespace {

// a·b + c wrapping at 32 bits.
int32_t Wrap(int32_t a, int32_t b, int32_t c)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
}

// An angle turned into 0 .. 2π as fmod and one turn would: within two turns
// the difference with a turn is exact, as fmod's is.
double TurnAngle(double a)
{
    double const m = std::fabs(a);
    double phi = a;
    if (m >= kFlareTwoPi)
        phi = m < 2.0 * kFlareTwoPi ? std::copysign(m - kFlareTwoPi, a) : std::fmod(a, kFlareTwoPi);
    return phi < 0.0 ? phi + kFlareTwoPi : phi;
}

// i % n for i ≥ 0, without a division while i is below 3n.
int Modulo(int i, int n)
{
    if (i < n)
        return i % n;
    if (i < 2 * n)
        return i - n;
    return i < 3 * n ? i - 2 * n : i % n;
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
    if (r.xe <= r.xs)
        return;
    bool const gradient = mLook.Gradient();
    double const size = mSize;
    int const count = mCount;
    double const* lengths = mLengths.data();
    // The falloff entries as fractions, and the gradient's strengths, which
    // depend on the entry alone.
    double units[257];
    int strengths[257];
    for (int k = 0; k < 257; ++k) {
        units[k] = FalloffUnit(t.lut[k]);
        strengths[k] = UnitStrength(units[k], mBrightness);
    }
    // Per row: the distances, then the angles of the pixels inside the element
    // (the library calls alone), their places among the streaks, then the
    // light of each; a pixel beside the streaks takes a strength of 0, which
    // leaves it as it is. Within ±3 of no rotation every angle stays within
    // a turn of 0, where only negative angles move.
    int const n = r.xe - r.xs;
    std::vector<double> planes(4 * static_cast<size_t>(n));
    double* __restrict const ds = planes.data();
    double* __restrict const vs = ds + n;
    double* __restrict const as = vs + n;
    double* __restrict const ss = as + n;
    bool const near = std::fabs(mRotation) <= 3.0;
    double const rotation = mRotation;
    for (int y = r.First(field); y < r.ye; y += cFlareRows::Step(field)) {
        Pixel* row = dst->pixels + static_cast<long>(y) * dst->width + r.xs;
        double const dy = (y - mCentre.y) * mAspect;
        double const dy2 = dy * dy;
        double const cx = mCentre.x - r.xs;
        for (int x = 0; x < n; ++x) {
            double const dx = cx - x;
            double const d = std::sqrt(dx * dx + dy2);
            ds[x] = d;
            vs[x] = d / size;
        }
        for (int x = 0; x < n; ++x)
            as[x] = size - ds[x] > 0.0 ? std::atan2(dy, cx - x) : 0.0;
        if (near) {
            for (int x = 0; x < n; ++x) {
                double const a = as[x] - rotation;
                // (a turn added to -0 gives +0: the same place)
                ss[x] = ((a + (a < 0.0 ? kFlareTwoPi : 0.0)) / kFlareTwoPi + 1.51) * count;
            }
        } else {
            for (int x = 0; x < n; ++x)
                ss[x] = (TurnAngle(as[x] - rotation) / kFlareTwoPi + 1.51) * count;
        }
        for (int x = 0; x < n; ++x) {
            double const f = size - ds[x];
            if (!(f > 0.0))
                continue;
            double const s = ss[x];
            double const whole = std::floor(s);
            double const fraction = s - whole;
            int const i = Modulo(static_cast<int>(whole), count);
            int const j = i + 1 == count ? 0 : i + 1;
            double const length = (1.0 - fraction) * lengths[i] + fraction * lengths[j];
            double const g = length * length * f;
            bool const on = g >= 0.0 && g <= size;
            double const w = on ? 1.0 - g / size : 0.0;
            int const entry = FalloffEntry(vs[x]);
            if (gradient)
                AddLight(row[x], t.colours[static_cast<int>(255.0 * w)], on ? strengths[entry] : 0);
            else
                AddLight(row[x], t.colour, on ? UnitStrength(units[entry], w * mBrightness) : 0);
        }
    }
}

} // namespace nFilterStack
