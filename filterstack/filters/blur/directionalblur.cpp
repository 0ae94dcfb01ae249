/*
 * Averages each pixel with its neighbours along a line of given length and angle, centred on the
 * pixel. LineBlur turns the line into a list of whole-pixel offsets, grouped into horizontal runs,
 * which holds for all pixels of the field. Apply then spreads the rows over RunMulti, and Run
 * picks a sum type wide enough for the sample count before Rows adds up the runs and divides. The
 * runs, sample count and block pointers are shared by the row workers, so they must be complete
 * before Apply.
 */
#include "filterstack/filters/blur/directionalblur.h"

#include "filterstack/filters/blur/fieldpasses.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/filters/blur/truncdivide.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFDirectionalBlur, "DirectionalBlur")

cFSFDirectionalBlur::cFSFDirectionalBlur(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("DirectionalBlur"), true)
{
    length = new cParameterBoundedDouble(this, FilterText(40310), 5.0, 0.0, 10000.0, false, 0,
                                         cParameter::eDisplayDefault, FilterText(40350), cWString(), 1.0);
    AddParameter(length);
    angle = new cParameterAngle(this, FilterText(40311), 0.0, false, 0, cParameter::eDisplayDefault,
                                FilterText(40351));
    AddParameter(angle);
    // Rendering does not read this point; it gives the canvas handle and the angle arrow in
    // InstallMeta a place to sit. ResetAllValues does not set it itself.
    anchor = new cParameterPoint2(this, cWString(L"HudPoint"), CurrentProjectCentre(), true, 0,
                                  cParameter::eDisplayHidden, cWString());
    AddParameter(anchor);
}

void cFSFDirectionalBlur::ResetAllValues()
{
    cFilter::ResetAllValues();
    length->Value(5.0);
    angle->Value(0.0);
}

cMetaContext* cFSFDirectionalBlur::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddHandle(anchor, 0, cWString(), 0)->GlobalDrag(true);
    context->AddObject(new cMetaAngle(anchor, angle, length, cMetaAngle::kArrowWithLength));
    return context;
}

void cFSFDirectionalBlur::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    constexpr double kPi = 3.141592653589793;
    ForEachFieldFrom(this, src, dst, context, [&](RGBABlock const* from, nField::eFieldPosition field) {
        // Angle and length are read inside the pass, so each field takes them afresh. The angle is
        // in degrees and is turned into radians here.
        LineBlur(dst, from, FiniteOr(angle->Value(), 0.0) * kPi / 180.0, FiniteOr(length->Value(), 5.0),
                 context.pixelAspect, field, context);
    });
}

void cFSFDirectionalBlur::LineBlur(RGBABlock* dst, RGBABlock const* src, double radians, double pixels, double aspect,
                                   nField::eFieldPosition position, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst) || src == dst)
        return;
    aspect = SafeAspect(aspect);
    if (!std::isfinite(radians))
        radians = 0.0;
    if (!std::isfinite(pixels))
        pixels = 0.0;
    // The length is cut to whole pixels and limited to the image width, which also limits the
    // sample count.
    double const limit = std::min(std::trunc(pixels), double(src->width));
    double const dx = limit * std::cos(radians);
    // Rows count downwards, hence the minus sign: a positive angle points up. Dividing by the
    // aspect turns the length into rows.
    double const dy = -std::sin(radians) * limit / aspect;
    int const n = int(std::ceil(std::fabs(limit)));
    // The offsets step by a fixed increment from one end; shifts beyond the
    // image read its edge whatever their size, so they are bounded first.
    double const reachX = src->width + 1.0, reachY = src->height + 1.0;
    mRuns.clear();
    // Both ends of the line are sampled. The run lengths must add up to exactly this number, since
    // Rows divides by it.
    mSamples = n + 1;
    double ox = -dx / 2, oy = -dy / 2;
    double const stepX = n > 0 ? dx / n : 0.0, stepY = n > 0 ? dy / n : 0.0;
    int direction = 0; // of the last run: +1 or −1 once it has two samples
    for (int k = 0; k <= n; ++k) {
        // An offset of width + 1 already puts every column past the edge, so the bound changes no
        // result while keeping the conversion to int in range.
        int const sx = int(std::clamp(ox, -reachX, reachX)), sy = int(std::clamp(oy, -reachY, reachY));
        ox += stepX;
        oy += stepY;
        if (!mRuns.empty() && mRuns.back().dy == sy) {
            cRun& r = mRuns.back();
            // A run grows by one neighbouring column at a time. Length 5 at angle 0 truncates to
            // the offsets -2, -1, 0, 0, 1, 2; the second 0 does not extend the run, so there are
            // two runs, -2 to 0 and 0 to 2, and column 0 counts twice as it should.
            if (direction >= 0 && sx == r.hi + 1) {
                r.hi = sx;
                direction = 1;
                continue;
            }
            if (direction <= 0 && sx == r.lo - 1) {
                r.lo = sx;
                direction = -1;
                continue;
            }
        }
        mRuns.push_back(cRun{sy, sx, sx});
        direction = 0;
    }
    mDst = dst;
    mSrc = src;
    mField = position;
    mContext = &context;
    Apply();
}

void cFSFDirectionalBlur::Apply()
{
    if (mDst && mDst->height > 0)
        RunMulti(0, mDst->height - 1);
}

void cFSFDirectionalBlur::Run(int first, int last)
{
    if (first > last)
        return;
    // A channel sum reaches at most 255 × samples, so 16 bits hold up to 257 samples. The narrower
    // type lets more sums fit into one vector.
    if (mSamples * 255 <= 65535)
        Rows<std::uint16_t>(first, last);
    else
        Rows<std::uint32_t>(first, last);
}

namespace nDirectionalBlur {

// Adds, for every column x, the bytes of the row's columns x + lo .. x + hi,
// columns beyond the row reading its edge pixels: running sums of the row
// (p, 4 × (width + 1) entries) give each run in two reads.
template <class Sum>
void AddRun(std::uint8_t const* s, int width, int lo, int hi, std::uint32_t* p, Sum* sum)
{
    // The bytes widened in one vectorised pass, then summed in place, the four
    // running sums of a pixel as one vector.
    using tLanes = std::uint32_t __attribute__((vector_size(16)));
    // The first entry is zero, so entry x + 1 holds the sum of columns 0 to x, and a run from a to
    // b is entry b + 1 minus entry a, with no special case for column 0.
    tLanes run = {0, 0, 0, 0};
    std::memcpy(p, &run, sizeof run);
    std::uint32_t* __restrict const wide = p + 4;
    for (long i = 0, end = 4L * width; i < end; ++i)
        wide[i] = s[i];
    for (long i = 0, end = 4L * width; i < end; i += 4) {
        tLanes v;
        // Loaded and stored through memcpy, as the buffer need not be aligned to 16 bytes.
        std::memcpy(&v, wide + i, sizeof v);
        run += v;
        std::memcpy(wide + i, &run, sizeof run);
    }
    // Handles a column whose run sticks out of the row: the inside part comes from the running
    // sums, and the edge pixels are weighted by how many samples fall beyond them. For x = 0 and a
    // run of -2 to 0, left is 2 and one sample is inside, three in all.
    auto edge = [&](int x) {
        long const a = long(x) + lo, b = long(x) + hi;
        long const ia = std::max(a, 0L), ib = std::min(b, long(width) - 1);
        long const left = std::max(0L, std::min(b, -1L) - a + 1);
        long const right = std::max(0L, b - std::max(a, long(width)) + 1);
        for (int c = 0; c < 4; ++c) {
            std::uint32_t v = ia <= ib ? p[4 * (ib + 1) + c] - p[4 * ia + c] : 0u;
            v += std::uint32_t(left) * s[c] + std::uint32_t(right) * s[4L * (width - 1) + c];
            sum[4 * x + c] = Sum(sum[4 * x + c] + v);
        }
    };
    // Columns whose run lies inside the row: x from −lo to width − 1 − hi.
    int const inFirst = std::max(0, -lo), inLast = std::min(width - 1, width - 1 - hi);
    // The run is too long or shifted too far to lie inside the row for any column, so the pointers
    // below would have no valid range.
    if (inFirst > inLast) {
        for (int x = 0; x < width; ++x)
            edge(x);
        return;
    }
    for (int x = 0; x < inFirst; ++x)
        edge(x);
    std::uint32_t const* a = p + 4L * (inFirst + lo);
    std::uint32_t const* b = p + 4L * (inFirst + hi + 1);
    Sum* o = sum + 4L * inFirst;
    for (long i = 0, n = 4L * (inLast - inFirst + 1); i < n; ++i)
        o[i] = Sum(o[i] + (b[i] - a[i]));
    for (int x = inLast + 1; x < width; ++x)
        edge(x);
}

} // namespace nDirectionalBlur

using nDirectionalBlur::AddRun;

template <class Sum>
void cFSFDirectionalBlur::Rows(int first, int last)
{
    int const width = mSrc->width, height = mSrc->height;
    std::size_t const samples = std::size_t(mSamples);
    // Both buffers belong to this call, so parallel calls do not disturb each other, and they are
    // reused from row to row.
    std::vector<Sum> sums(std::size_t(4) * std::size_t(width));
    std::vector<std::uint32_t> prefix(std::size_t(4) * std::size_t(width + 1));
    // Quotients by the sample count N: for N below 256, (sum × m) >> s with
    // 2^s > 255 N² and m = ceil(2^s / N) is exact for every sum up to 255 N and
    // stays within 32 bits; a reciprocal otherwise.
    int divShift = 0;
    while ((std::uint64_t(1) << divShift) <= 255 * std::uint64_t(samples) * samples)
        ++divShift;
    // For 6 samples, 255 × 36 = 9180, so the shift is 14 and the multiplier 2731. A full sum of
    // 1530 gives 4178430 >> 14 = 255, and 1529 gives 254, the same as whole-number division.
    std::uint32_t const multiplier = std::uint32_t(((std::uint64_t(1) << divShift) + samples - 1) / samples);
    bool const multiply = samples < 256;
    double const reciprocal = nBlurSpans::Reciprocal(double(samples));
    for (int row = first; row <= last; ++row) {
        // An abort leaves the remaining rows of this call unwritten.
        if (mContext->abort.load(std::memory_order_relaxed))
            return;
        if ((mField == nField::kOddField && row % 2 == 0) || (mField == nField::kEvenField && row % 2 == 1))
            continue;
        std::fill(sums.begin(), sums.end(), Sum(0));
        Sum* sum = sums.data();
        for (cRun const& run : mRuns) {
            // Rows above or below the image repeat its first or last row.
            int const sy = std::clamp(row + run.dy, 0, height - 1);
            auto const* s = reinterpret_cast<std::uint8_t const*>(mSrc->pixels + long(sy) * width);
            // Building the running sums costs a pass over the whole row, so it is kept for runs of
            // three or more samples; one or two are added directly.
            if (run.hi - run.lo >= 2) {
                AddRun(s, width, run.lo, run.hi, prefix.data(), sum);
                continue;
            }
            for (int sx = run.lo; sx <= run.hi; ++sx) {
                // Columns reading inside the row, then the repeated edge pixels.
                int const inFirst = std::clamp(-sx, 0, width), inLast = std::clamp(width - 1 - sx, -1, width - 1);
                long const offset = 4L * sx;
                for (long i = 4L * inFirst, end = 4L * (inLast + 1); i < end; ++i)
                    sum[i] = Sum(sum[i] + s[i + offset]);
                for (int x = 0; x < std::min(inFirst, width); ++x)
                    for (int c = 0; c < 4; ++c)
                        sum[4 * x + c] = Sum(sum[4 * x + c] + s[c]);
                for (int x = std::max(inLast + 1, inFirst); x < width; ++x)
                    for (int c = 0; c < 4; ++c)
                        sum[4 * x + c] = Sum(sum[4 * x + c] + s[4L * (width - 1) + c]);
            }
        }
        auto* d = reinterpret_cast<std::uint8_t*>(mDst->pixels + long(row) * width);
        long const end = 4L * width;
        if (multiply) {
            for (long i = 0; i < end; ++i)
                d[i] = std::uint8_t((std::uint32_t(sum[i]) * multiplier) >> divShift);
        } else {
            for (long i = 0; i < end; ++i)
                d[i] = std::uint8_t(nBlurSpans::DivideTrunc(double(sum[i]), reciprocal));
        }
    }
}

} // namespace nFilterStack
