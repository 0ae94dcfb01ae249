#include "filterstack/filters/light/flarestreaks.h"

#include "core/limits.h"
#include "filterstack/filters/light/streakangle.h"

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

// The light at the shortest and the longest length that places between
// lows and highs give, pixel by pixel: known is 0 where they differ, else 1
// (off) or 2 (on); values holds the gradient entry (byColour 0) or the
// strength. The falloff units and lengths are the pixel's; |brightness| ≤ 1e6.
void BothEnds(int n, double size, double brightness, double byColour, double const* __restrict ds,
              double const* __restrict lows, double const* __restrict highs, double const* __restrict firsts,
              double const* __restrict seconds, double const* __restrict units, double const* __restrict wholes,
              double* __restrict known, double* __restrict values)
{
    for (int x = 0; x < n; ++x) {
        double const f = size - ds[x];
        double const a0 = (1.0 - lows[x]) * firsts[x], a1 = (1.0 - highs[x]) * firsts[x];
        double const b0 = lows[x] * seconds[x], b1 = highs[x] * seconds[x];
        double const shortest = (a0 < a1 ? a0 : a1) + (b0 < b1 ? b0 : b1);
        double const longest = (a0 > a1 ? a0 : a1) + (b0 > b1 ? b0 : b1);
        double const g0 = shortest * shortest * f, g1 = longest * longest * f;
        bool const on0 = (g0 >= 0.0) & (g0 <= size), on1 = (g1 >= 0.0) & (g1 <= size);
        double const w0 = on0 ? 1.0 - g0 / size : 0.0, w1 = on1 ? 1.0 - g1 / size : 0.0;
        // The gradient entry, or UnitStrength's value: 0 where the light is
        // off, and in range for the bounded brightness.
        double const i0 = double(int(255.0 * w0)), i1 = double(int(255.0 * w1));
        double const k0 = double(int(units[x] * (256.0 * (w0 * brightness))));
        double const k1 = double(int(units[x] * (256.0 * (w1 * brightness))));
        double const v0 = byColour > 0.0 ? k0 : i0, v1 = byColour > 0.0 ? k1 : i1;
        bool const same = (wholes[x] >= 0.0) & (f > 0.0) & (shortest >= 0.0) & (on0 == on1) & (v0 == v1);
        known[x] = same ? (on0 ? 2.0 : 1.0) : 0.0;
        values[x] = v0;
    }
}

// AddLight over a row: light of strength ks[x] in colours[x] to row[x].
void AddLights(Pixel* __restrict row, Pixel const* __restrict colours, int const* __restrict ks, int n)
{
    for (int x = 0; x < n; ++x) {
        Pixel p = row[x];
        AddLight(p, colours[x], ks[x]);
        row[x] = p;
    }
}

} // namespace

cFlareStreaks::cFlareStreaks(Pixel colour, double brightness, double size, double position, int blades, double shape,
                             double rotation, int count, int seed, int secondSeed, double base, double variation,
                             Pixel const& elementColour, cProfile const& falloff, double aspect)
    : cFlare(colour, brightness, size, position, blades, shape, rotation, aspect),
      mCount(std::clamp(count, 1, nLimits::kFlareStreaks)), mSeed(seed), mSecondSeed(secondSeed), mBase(base),
      mVariation(variation), mLook(elementColour, falloff)
{
}

cFlareStreaks::cFlareStreaks(Pixel colour, double brightness, double size, double position, int blades, double shape,
                             double rotation, int count, int seed, int secondSeed, double base, double variation,
                             cGradient const& gradient, cProfile const& falloff, double aspect)
    : cFlare(colour, brightness, size, position, blades, shape, rotation, aspect),
      mCount(std::clamp(count, 1, nLimits::kFlareStreaks)), mSeed(seed), mSecondSeed(secondSeed), mBase(base),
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
    double const brightness = mBrightness;
    // The falloff entries as fractions, and the gradient's strengths, which
    // depend on the entry alone.
    double units[257];
    int strengths[257];
    for (int k = 0; k < 257; ++k) {
        units[k] = FalloffUnit(t.lut[k]);
        strengths[k] = UnitStrength(units[k], brightness);
    }
    // Within ±3 of no rotation every angle stays within a turn of 0, where
    // only negative angles move.
    bool const near = std::fabs(mRotation) <= 3.0;
    double const rotation = mRotation;
    double const counted = count;
    // The place among the streaks of an angle.
    auto place = [near, rotation, counted](double angle) {
        double const a = angle - rotation;
        // (a turn added to -0 gives +0: the same place)
        if (near)
            return ((a + (a < 0.0 ? kFlareTwoPi : 0.0)) / kFlareTwoPi + 1.51) * counted;
        return (TurnAngle(a) / kFlareTwoPi + 1.51) * counted;
    };
    // A pixel's light through the library's angle: its strength, and its
    // gradient entry.
    auto exact = [&](double dy, double dx, double f, int entry, int& index) {
        double const s = place(std::atan2(dy, dx));
        double const whole = std::floor(s);
        double const fraction = s - whole;
        int const i = Modulo(static_cast<int>(whole), count);
        int const j = i + 1 == count ? 0 : i + 1;
        double const length = (1.0 - fraction) * lengths[i] + fraction * lengths[j];
        double const g = length * length * f;
        bool const on = g >= 0.0 && g <= size;
        double const w = on ? 1.0 - g / size : 0.0;
        index = static_cast<int>(255.0 * w);
        if (gradient)
            return on ? strengths[entry] : 0;
        return on ? UnitStrength(units[entry], w * brightness) : 0;
    };

    // Per row, in passes over plain arrays: the distances; quick angles and
    // the places in the streaks that anything within their error gives; the
    // lengths of those streaks; the light at the shortest and the longest
    // length that the places allow. Where both give the same light the
    // library's angle would too, for the light falls steadily as the length
    // grows from 0; elsewhere (and on the axes) the library's angle is taken.
    // A pixel beside the streaks takes a strength of 0, which leaves it as it is.
    int const n = r.xe - r.xs;
    std::vector<double> planes(10 * static_cast<size_t>(n));
    std::vector<int> ints(2 * static_cast<size_t>(n));
    double* __restrict const ds = planes.data();
    double* __restrict const vs = ds + n;
    double* __restrict const wholes = vs + n;
    double* __restrict const lows = wholes + n;
    double* __restrict const highs = lows + n;
    double* __restrict const firsts = highs + n;
    double* __restrict const seconds = firsts + n;
    double* __restrict const unitsAt = seconds + n;
    double* __restrict const known = unitsAt + n;
    double* __restrict const values = known + n;
    int* __restrict const entries = ints.data();
    int* __restrict const ks = entries + n;
    std::vector<Pixel> light(static_cast<size_t>(n));
    Pixel* __restrict const colours = light.data();
    double const byColour = gradient ? 0.0 : 1.0;
    bool const quickElement = near && std::fabs(brightness) <= 1e6 && std::isfinite(mCentre.x);
    for (int y = r.First(field); y < r.ye; y += cFlareRows::Step(field)) {
        Pixel* row = dst->pixels + static_cast<long>(y) * dst->width + r.xs;
        double const dy = (y - mCentre.y) * mAspect;
        double const dy2 = dy * dy;
        double const cx = mCentre.x - r.xs;
        // The columns within the element's reach, with two pixels to spare:
        // every pixel beyond lies outside and takes no light.
        int lo = 0, hi = n;
        double const reach = std::sqrt(std::max(size * size - dy2, 0.0)) + 2.0;
        if (std::isfinite(reach) && std::isfinite(cx)) {
            lo = static_cast<int>(std::clamp(std::floor(cx - reach), 0.0, double(n)));
            hi = static_cast<int>(std::clamp(std::ceil(cx + reach) + 1.0, 0.0, double(n)));
        }
        for (int x = lo; x < hi; ++x) {
            double const dx = cx - x;
            double const d = std::sqrt(dx * dx + dy2);
            ds[x] = d;
            vs[x] = d / size;
        }
        bool const quick = quickElement && dy != 0.0 && std::isfinite(dy);
        if (quick) {
            for (int x = lo; x < hi; ++x) {
                double const dx = cx - x;
                double const angle = StreakAngle(dy, dx);
                // place() of both ends, near form.
                double const a0 = (angle - kStreakAngleError) - rotation;
                double const a1 = (angle + kStreakAngleError) - rotation;
                double const sLow = ((a0 + (a0 < 0.0 ? kFlareTwoPi : 0.0)) / kFlareTwoPi + 1.51) * counted;
                double const sHigh = ((a1 + (a1 < 0.0 ? kFlareTwoPi : 0.0)) / kFlareTwoPi + 1.51) * counted;
                // Places are positive: truncation is their floor.
                double const whole = static_cast<double>(static_cast<int>(sLow));
                double const wholeHigh = static_cast<double>(static_cast<int>(sHigh));
                // Both ends on one side of the turn (a0 ≤ a1), in one streak, off the axis.
                bool const same = (whole == wholeHigh) & ((a0 >= 0.0) | (a1 < 0.0)) & (dx != 0.0);
                wholes[x] = same ? whole : -1.0;
                lows[x] = sLow - whole;
                highs[x] = sHigh - whole;
            }
            for (int x = lo; x < hi; ++x) {
                entries[x] = 0;
                firsts[x] = seconds[x] = unitsAt[x] = 0.0;
                if (!(size - ds[x] > 0.0) || wholes[x] < 0.0)
                    continue;
                int const i = Modulo(static_cast<int>(wholes[x]), count);
                int const j = i + 1 == count ? 0 : i + 1;
                entries[x] = FalloffEntry(vs[x]);
                firsts[x] = lengths[i];
                seconds[x] = lengths[j];
                unitsAt[x] = units[entries[x]];
            }
            BothEnds(hi - lo, size, brightness, byColour, ds + lo, lows + lo, highs + lo, firsts + lo, seconds + lo,
                     unitsAt + lo, wholes + lo, known + lo, values + lo);
        }
        for (int x = lo; x < hi; ++x) {
            double const f = size - ds[x];
            int index = 0, k = 0;
            if (!(f > 0.0)) {
                // No light: the pixel stays as it is.
            } else if (quick && known[x] > 0.0) {
                if (gradient) {
                    index = static_cast<int>(values[x]);
                    k = known[x] > 1.0 ? strengths[entries[x]] : 0;
                } else {
                    k = static_cast<int>(values[x]);
                }
            } else {
                k = exact(dy, cx - x, f, FalloffEntry(vs[x]), index);
            }
            colours[x] = gradient ? t.colours[index] : t.colour;
            ks[x] = k;
        }
        AddLights(row + lo, colours + lo, ks + lo, hi - lo);
    }
}

} // namespace nFilterStack
