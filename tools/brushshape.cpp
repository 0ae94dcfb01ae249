/*
 * Builds brush dabs, blocks of 16-bit coverage, from a radial profile: an upright ellipse, a
 * rotated one, and one made of scattered grains. Each builder clamps its arguments, works out the
 * size in doubles, checks it before allocating, and samples the profile once into a RadialTable.
 * Pixels are then filled by looking up their distance from the centre. A size out of range or a
 * failed allocation gives null. The variants without a pixel aspect take it from the current
 * project. The grain builder reseeds the C library's rand, which is shared by the whole program.
 */
#include "tools/brushshape.h"

#include "blend/rowisa.h"
#include "core/limits.h"
#include "core/profile.h"
#include "project/multiproject.h"
#include "raster/maskblock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

double ClampRadius(double radius)
{
    // Infinity passes here, but the box it leads to is refused by SizeFits.
    return radius >= 1.2 ? radius : 1.2; // NaN too
}

double ClampAspect(double aspect)
{
    // The builders divide by the aspect, so it must not reach 0; NaN becomes 0.01 as well.
    return aspect >= 0.01 ? aspect : 0.01;
}

double SanePixelAspect(double p)
{
    // Zero, negative, infinite and NaN ratios count as square pixels.
    return p > 0 && std::isfinite(p) ? p : 1.0;
}

bool SizeFits(double w, double h)
{
    // Tested in doubles before the conversion to int, which would be undefined for huge values.
    // NaN fails every comparison and is refused.
    return w >= 1 && h >= 1 && w <= nLimits::kDabSide && h <= nLimits::kDabSide && w * h <= nLimits::kDabSamples;
}

double ProjectPixelAspect()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mPixelRatio : 1.0;
}

// The profile sampled 8 entries per pixel of radius: entry i holds the curve at
// x = 1 - i / L, entries past floor(L) read 0, and the table runs far enough that
// the smoothing window never leaves it. A temporary of one build.
class RadialTable {
public:
    // radius already clamped.
    RadialTable(cProfile* profile, double radius)
        : mL(radius * 8)
        , mTop(int(std::floor(mL)))
        , mN(int(std::floor(mL + 1)))
    {
        // Smoothing reads up to entry mN + 8. For radius 10, mL is 80, mN is 81 and the size is
        // 90, so the last entry is exactly 89.
        const size_t size = size_t(std::max(int(std::ceil(mL)), mN + 8)) + 1;
        // Radii below 1023.875 fit the member array and need no heap allocation.
        if (size <= mLocal.size()) {
            mTable = mLocal.data();
        } else {
            mHeap.resize(size);
            mTable = mHeap.data();
        }
        // With no profile the table simply stays 0.
        std::fill(mTable, mTable + size, std::uint16_t(0));
        if (profile)
            profile->BuildLUT(mTable, mL);
        // Wipes whatever BuildLUT may have left past the rim, because the smoothing window reaches
        // in there.
        std::fill(mTable + mTop + 1, mTable + size, std::uint16_t(0));
    }

    // Each entry 0 .. n becomes gain times the mean of the eight entries from it
    // on, taken before smoothing: a one-pixel box filter softening the rim inwards.
    void SmoothAndGain(double gain)
    {
        // A running sum of eight entries. The old value is kept in before because the entry is
        // overwritten while the sum still has to lose it; the entry being added lies ahead and is
        // still unsmoothed. At the last entry inside the rim the other seven are 0, so an eighth
        // of it remains.
        std::uint32_t sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += mTable[i];
        for (int i = 0; i <= mN; ++i) {
            const std::uint16_t before = mTable[i];
            mTable[i] = Store(std::floor(gain * sum / 8.0));
            sum += mTable[i + 8];
            sum -= before;
        }
    }

    void Gain(double gain)
    {
        for (int i = 0; i <= mN; ++i)
            mTable[i] = Store(std::floor(mTable[i] * gain));
    }

    double L() const { return mL; }
    // Entry at an index already known to be within 0 .. floor(L).
    std::uint16_t operator[](int i) const { return mTable[std::min(i, mN)]; }

private:
    // Clamps before narrowing, so a gain above 1 saturates at 65535 and does not wrap round.
    static std::uint16_t Store(double v) { return std::uint16_t(std::clamp(v, 0.0, 65535.0)); }

    double mL;
    int mTop;
    int mN;
    // Points into mLocal or mHeap, so a copy of the object would still read the original's
    // storage.
    std::uint16_t* mTable = nullptr;
    std::array<std::uint16_t, 8200> mLocal;
    std::vector<std::uint16_t> mHeap;
};

// Half the rotated box of ri x rk, in doubles so that no size can overflow.
void RotBox(double radius, double c, double s, double aspect, double p, double* w, double* h)
{
    // Projects two neighbouring corners of the rectangle and keeps the larger reach; the other two
    // mirror them. With radius 10, aspect 0.5, c = 0 and s = 1 at square pixels the box is 11 by
    // 21. Both sides come out odd, which leaves a centre pixel.
    const double ri = std::trunc(radius);
    const double rk = std::trunc(radius * aspect);
    const double hw = std::max(std::abs(rk * s - ri * c), std::abs(rk * s + ri * c));
    const double hh = std::max(std::abs(rk * c + ri * s), std::abs(ri * s - rk * c)) / p;
    *w = 2 * std::ceil(hw) + 1;
    *h = 2 * std::ceil(hh) + 1;
}

int ToSide(double v)
{
    // The cap lies above the permitted side, so an oversized box can still be told from one that
    // fits.
    return int(std::clamp(v, 0.0, nLimits::kDabSide + 2));
}

} // namespace

void CalcRotBox(double radius, double cosine, double sine, double aspect, int* width, int* height, double pixelAspect)
{
    double w, h;
    RotBox(radius, cosine, sine, aspect, SanePixelAspect(pixelAspect), &w, &h);
    *width = ToSide(w);
    *height = ToSide(h);
}

MaskBlock* MakeToolsShapeRatio(cProfile* profile, double gain, double radius, double vertical)
{
    const double v = ClampAspect(vertical);
    radius = ClampRadius(radius);
    // Radius 10 with vertical 0.5 gives 21 by 11.
    const double w = 2 * std::ceil(radius) + 1;
    const double h = std::max(2 * std::ceil(v * radius) + 1, 1.0);
    if (!SizeFits(w, h))
        return nullptr;

    RadialTable table(profile, radius);
    table.SmoothAndGain(gain);
    MaskBlock* dab = AllocMaskBlock(int(w), int(h));
    if (!dab)
        return nullptr;

    const int hw = dab->width / 2;
    const int hh = dab->height / 2;
    const float bound = float(std::floor(radius * radius));
    const float fv = float(v);
    [[maybe_unused]] const bool vectors = nRowIsa::Level() != nRowIsa::kPlain;
    for (int j = -hh; j <= hh; ++j) {
        // Stretching the row by 1 / v turns the ellipse test into a circle test. With radius 10
        // and v 0.5, row 4 counts as 8, so columns up to 6 are inside: 36 + 64 = 100.
        const float fj = float(j) / fv;
        const float jj = fj * fj;
        std::uint16_t* row = dab->rows[j + hh];
        int i = -hw;
#if defined(__SSE2__)
        // Four columns at a time; i * i is exact in a float up to 2^24 and rounds as the
        // integer's conversion does beyond.
        if (vectors) {
            const __m128 b = _mm_set1_ps(bound), js = _mm_set1_ps(jj), eight = _mm_set1_ps(8.0f);
            for (; i + 3 <= hw; i += 4) {
                const __m128 fi = _mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3));
                const __m128 d2 = _mm_add_ps(_mm_mul_ps(fi, fi), js);
                const int in = _mm_movemask_ps(_mm_cmple_ps(d2, b));
                if (!in)
                    continue;
                alignas(16) int at[4];
                // Truncates as the int conversion in the plain loop does, so both loops pick the
                // same table entry. Only lanes whose bit is set in the mask are stored.
                _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_cvttps_epi32(_mm_mul_ps(_mm_sqrt_ps(d2), eight)));
                for (int k = 0; k < 4; ++k)
                    if (in & (1 << k))
                        row[i + k + hw] = table[at[k]];
            }
        }
#endif
        // Finishes the columns that do not fill a group of four, one of 21 for instance, or does
        // the whole row when vectors are off.
        for (; i <= hw; ++i) {
            const float d2 = float(i * i) + jj;
            if (d2 <= bound)
                row[i + hw] = table[int(std::sqrt(d2) * 8)];
        }
    }
    return dab;
}

MaskBlock* MakeToolsShapeRatioAngleEx(cProfile* profile, double gain, double radius, double aspect, double angle,
                                      double pixelAspect)
{
    const double p = SanePixelAspect(pixelAspect);
    // A circle looks the same at any angle, so these cases need no rotation; the pixel aspect goes
    // into the vertical ratio instead.
    if (aspect == 1.0 || angle == 0.0 || angle == 2 * std::numbers::pi)
        return MakeToolsShapeRatio(profile, gain, radius, aspect / p);

    const double k = ClampAspect(aspect);
    radius = ClampRadius(radius);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    double w, h;
    RotBox(radius, c, s, k, p, &w, &h);
    // An infinite or NaN angle has a NaN cosine, which is caught here.
    if (!SizeFits(w, h) || !std::isfinite(c))
        return nullptr;

    RadialTable table(profile, radius);
    table.SmoothAndGain(gain);
    MaskBlock* dab = AllocMaskBlock(int(w), int(h));
    if (!dab)
        return nullptr;

    const int hw = dab->width / 2;
    const int hh = dab->height / 2;
    // Distances here are already in table units, eight per pixel, so their square root is the
    // index itself.
    const double bound = std::floor(table.L() * table.L());
    // The change of the rotated coordinates from one column to the next. Dividing Y by k stretches
    // the minor axis until the ellipse is a circle.
    const double stepX = 8 * c;
    const double stepY = -8 * s / k;
    // Along a row the squared distance is a quadratic in the column: only the
    // columns between its roots can be inside.
    const double qa = stepX * stepX + stepY * stepY;
    [[maybe_unused]] const bool vectors = nRowIsa::Level() != nRowIsa::kPlain;
    for (int r = 0; r < dab->height; ++r) {
        // Rows count downwards but dy points up; p converts it to the units of the columns.
        const double dy = (hh - r) * p;
        const double X0 = 8 * (-hw * c + dy * s);
        const double Y0 = 8 * (dy * c + hw * s) / k;
        const double qb = 2 * (X0 * stepX + Y0 * stepY);
        const double qc = X0 * X0 + Y0 * Y0 - bound;
        const double disc = qb * qb - 4 * qa * qc;
        // No real roots: the row misses the ellipse.
        if (disc < 0)
            continue;
        const double root = std::sqrt(disc);
        const double last = dab->width - 1;
        // Widened by one column at either end so that rounding in the roots cannot lose a pixel;
        // the loops still test every column. The clamps let c0 reach the width and c1 reach -1,
        // which makes the range empty when the roots lie outside the block.
        const int c0 = int(std::clamp(std::floor((-qb - root) / (2 * qa)) - 1, 0.0, last + 1));
        const int c1 = int(std::clamp(std::ceil((-qb + root) / (2 * qa)) + 1, -1.0, last));
        std::uint16_t* row = dab->rows[r];
        int col = c0;
#if defined(__SSE2__)
        // Two columns at a time, with the operations of the loop below.
        if (vectors) {
            const __m128d sx = _mm_set1_pd(stepX), sy = _mm_set1_pd(stepY);
            const __m128d x0 = _mm_set1_pd(X0), y0 = _mm_set1_pd(Y0), b = _mm_set1_pd(bound);
            for (; col + 1 <= c1; col += 2) {
                const __m128d cc = _mm_setr_pd(double(col), double(col + 1));
                const __m128d X = _mm_add_pd(x0, _mm_mul_pd(cc, sx));
                const __m128d Y = _mm_add_pd(y0, _mm_mul_pd(cc, sy));
                const __m128d d2 = _mm_add_pd(_mm_mul_pd(X, X), _mm_mul_pd(Y, Y));
                const int in = _mm_movemask_pd(_mm_cmple_pd(d2, b));
                if (!in)
                    continue;
                const __m128i at = _mm_cvttpd_epi32(_mm_sqrt_pd(d2));
                if (in & 1)
                    row[col] = table[_mm_cvtsi128_si32(at)];
                // Shifting by four bytes brings the second index into the low lane.
                if (in & 2)
                    row[col + 1] = table[_mm_cvtsi128_si32(_mm_srli_si128(at, 4))];
            }
        }
#endif
        for (; col <= c1; ++col) {
            const double X = X0 + col * stepX;
            const double Y = Y0 + col * stepY;
            const double d2 = X * X + Y * Y;
            if (d2 <= bound)
                row[col] = table[int(std::sqrt(d2))];
        }
    }
    return dab;
}

MaskBlock* MakeToolsShapeRatioAngle(cProfile* profile, double gain, double radius, double aspect, double angle)
{
    return MakeToolsShapeRatioAngleEx(profile, gain, radius, aspect, angle, ProjectPixelAspect());
}

MaskBlock* MakeGrainShapeRatioAngleEx(cProfile* profile, double gain, double radius, double aspect, double angle,
                                      double grainRadius, double, int seed, double pixelAspect)
{
    const int first = std::rand();
    const int second = std::rand();
    const unsigned restore = unsigned(first) ^ (unsigned(second) << 16);
    // All grain positions are drawn after this, so the same seed and arguments repeat the same
    // dab.
    std::srand(unsigned(seed));

    const double p = SanePixelAspect(pixelAspect);
    const double k = ClampAspect(aspect);
    const double e = std::isfinite(grainRadius) ? std::clamp(grainRadius, 0.0, nLimits::kDabSide) : 0.0;
    const int ge = int(std::ceil(e));
    const double e2 = e * e;
    // A grain radius of 0 would never use up the budget.
    const double step = std::max(std::ceil(e2), 1.0);

    radius = ClampRadius(radius);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    double w, h;
    RotBox(radius, c, s, k, p, &w, &h);
    const double hmd = std::ceil(ge / p);
    // Margin for grains that reach past the ellipse: ge pixels across, with the rows also allowing
    // for the pixel aspect.
    w += 2 * ge + 1;
    h += std::max(2.0 * ge, hmd) + 1;
    if (!SizeFits(w, h) || !std::isfinite(c))
        return nullptr;
    const int hm = int(hmd);

    RadialTable table(profile, radius);
    // A gain of 1 or more leaves the profile as it is. Nothing is smoothed, since each grain
    // brings its own falloff.
    if (gain < 1)
        table.Gain(gain);
    MaskBlock* dab = AllocMaskBlock(int(w), int(h));
    if (!dab)
        return nullptr;

    const int width = dab->width;
    const int height = dab->height;
    const int cx = width / 2;
    const int cy = height / 2;
    // Grain centres keep about one grain radius away from the rim: radius 20 with ge 3 gives 16.
    // sc maps the random range of 4095 onto that distance.
    const double r0 = std::max(std::floor(radius - ge - 1), 1.0);
    const double sc = r0 / 4095;

    // Each try costs about a grain's squared radius. Radius 10 and grain radius 2 give a budget of
    // 314 in steps of 4, so 79 tries; those rejected below are paid for too.
    for (double budget = std::floor(std::numbers::pi * radius * radius); budget > 0; budget -= step) {
        const int x = (std::rand() & 8191) - 4095;
        const int y = (std::rand() & 8191) - 4095;
        const int dist2 = x * x + y * y;
        // The limit is 4095 * 4095 - 1. Dropping the corners of the square spreads the centres
        // evenly over a disc.
        if (dist2 > 16769024)
            continue;
        const int v = table[int(std::sqrt(double(dist2)) * sc * 8)];
        // Squeezes the point by the aspect, then rotates it; rows are divided by p to become
        // pixels.
        const int u = int(x * c * sc + y * k * s * sc);
        const int t = int((y * k * c * sc - x * s * sc) / p);
        const int gx = cx + u;
        const int gy = cy + t;
        for (int j = -hm; j <= hm; ++j) {
            const int yy = gy + j;
            if (yy < 0 || yy >= height)
                continue;
            const int jj = int(std::floor(double(j) * j * p));
            std::uint16_t* row = dab->rows[yy];
            for (int i = -ge; i <= ge; ++i) {
                const int xx = gx + i;
                if (xx < 0 || xx >= width)
                    continue;
                const int q = jj + i * i;
                // With a grain radius of 0 every pixel stops here, so the division by e below
                // never sees 0.
                if (q >= e2)
                    continue;
                // The grain is a cone of height v: with v 1000 and e 4, a pixel at distance 2 gets
                // 500.
                const int cone = v - int(std::floor(std::sqrt(double(q)) * v / e));
                // Overlapping grains keep the higher value and do not add up, so their order is
                // irrelevant and nothing can overflow.
                if (cone > row[xx])
                    row[xx] = std::uint16_t(cone);
            }
        }
    }
    std::srand(restore);
    return dab;
}

MaskBlock* MakeGrainShapeRatioAngle(cProfile* profile, double gain, double radius, double aspect, double angle,
                                    double grainRadius, double spare, int seed)
{
    return MakeGrainShapeRatioAngleEx(profile, gain, radius, aspect, angle, grainRadius, spare, seed,
                                      ProjectPixelAspect());
}
