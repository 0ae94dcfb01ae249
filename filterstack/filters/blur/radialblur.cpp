/*
 * Averages the source along arcs about a centre, one output pixel or column pair at a time. Render
 * chooses the source for a frame or field pass and hands it to Radial, which stores the pass's
 * geometry, sample limits and direction table in members before Apply spreads the rows over Run.
 * Run then calls ReadArcAA for final quality or ReadChords for previews. Those members stay
 * unchanged while rows are running and a row writes only its own pixels, so rows need no locking,
 * but two passes cannot overlap on one object.
 */
#include "filterstack/filters/blur/radialblur.h"

#include "core/limits.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFRadialBlur, "RadialBlur")

namespace {

// Percent; 20 gives a total arc of 9 degrees. It is the starting value, the reset value and the
// fallback Render passes to FiniteOr.
constexpr double kRadialAmount = 20.0;
// An arc is sampled as densely as one of radius kRadialReach × (width +
// height) (times the pixel aspect when above 1) and no more densely, so that
// a pixel costs samples in proportion to the amount and the image's size
// wherever the centre lies. Arcs about centres on the image, or less than
// (width + height) / 2 outside it, are shorter.
constexpr double kRadialReach = 2.0;
// Centres farther out than kRadialFarCentre × (width + height) on any side are
// brought back onto that grown frame, along the line from the image's middle:
// their arcs are nearly straight and read the border beyond the image alike.
constexpr double kRadialFarCentre = 4.0;

// Channel sums in 64 bits, so long arcs cannot overflow them. Average divides by count and rounds
// down, so at least one Add must come first; both readers add the centre pixel before anything
// else.
struct cArcSum {
    std::uint64_t c[4] = {};
    std::uint64_t count = 0;
    void Add(Pixel p)
    {
        c[0] += nPixel::Alpha(p);
        c[1] += nPixel::Red(p);
        c[2] += nPixel::Green(p);
        c[3] += nPixel::Blue(p);
        ++count;
    }
    Pixel Average() const
    {
        return nPixel::Make(unsigned(c[0] / count), unsigned(c[1] / count), unsigned(c[2] / count),
                            unsigned(c[3] / count));
    }
};

// Angle in radians, not held to one range: straight up gives 3π/2 while neighbouring directions
// come from atan2 as negative angles. Direction wraps both to the same table entries. The centre
// itself gives 0.
float ArcTheta(float dx, float dy)
{
    if (dx == 0)
        return dy < 0 ? 4.712389f : dy > 0 ? 1.5707964f : 0.0f;
    return float(std::atan2(double(dy), double(dx)));
}

// No bounds check here: callers clamp x and y, or prove them inside, first.
Pixel ArcSource(RGBABlock const* b, int x, int y)
{
    return b->pixels[long(y) * b->width + x];
}

// The centre, brought onto the frame grown by kRadialFarCentre × (w + h) when
// it lies beyond it.
void NearCentre(double& cx, double& cy, int w, int h)
{
    // For 1920 × 1080, grow is 12000 and x may run from -12000 to 13920. A centre at (28000, 540)
    // has vx = 27040, so t is 12960 / 27040 and it lands on (13920, 540).
    double const grow = kRadialFarCentre * (double(w) + double(h));
    double const lox = -grow, hix = w + grow, loy = -grow, hiy = h + grow;
    if (cx >= lox && cx <= hix && cy >= loy && cy <= hiy)
        return;
    double const mx = w * 0.5, my = h * 0.5;
    double const vx = cx - mx, vy = cy - my;
    // The smaller of the two axis ratios wins, so the point stops at the first frame edge it meets
    // and keeps its direction from the middle. The clamps below only absorb rounding.
    double t = 1.0;
    if (vx != 0.0)
        t = std::min(t, ((vx > 0.0 ? hix : lox) - mx) / vx);
    if (vy != 0.0)
        t = std::min(t, ((vy > 0.0 ? hiy : loy) - my) / vy);
    cx = std::clamp(mx + vx * t, lox, hix);
    cy = std::clamp(my + vy * t, loy, hiy);
}

void CopyRadialRow(RGBABlock const* src, RGBABlock* dst, int row)
{
    std::memcpy(dst->pixels + long(row) * dst->width, src->pixels + long(row) * src->width,
                sizeof(Pixel) * std::size_t(dst->width));
}

// Rows count from 0, so the odd field owns rows 1, 3, 5. Both the plain copy and Run ask this,
// which keeps one field's pass from overwriting the other's rows.
bool RadialOwns(nField::eFieldPosition field, int row)
{
    return field == nField::kFrame || (field == nField::kOddField && (row & 1)) ||
           (field == nField::kEvenField && !(row & 1));
}

} // namespace

cFSFRadialBlur::cFSFRadialBlur(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("RadialBlur"), true)
{
    centre = new cParameterPoint2(this, FilterText(40410), CurrentProjectCentre(), false, 0, cParameter::eDisplayDefault,
                                  FilterText(40450));
    AddParameter(centre);
    amount = new cParameterBoundedDouble(this, FilterText(40411), kRadialAmount, 0.0, 200.0, false, 0,
                                         cParameter::eDisplayDefault, FilterText(40451), cWString(), 1.0);
    AddParameter(amount);
}

void cFSFRadialBlur::ResetAllValues()
{
    cFilter::ResetAllValues();
    centre->Value(CurrentProjectCentre());
    amount->Value(kRadialAmount);
}

void cFSFRadialBlur::ResetParameter(cParameter* parameter)
{
    if (parameter == centre)
        centre->Value(CurrentProjectCentre());
}

cMetaContext* cFSFRadialBlur::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddPath(centre)->GlobalDrag(true);
    return context;
}

void cFSFRadialBlur::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // The rest indexes both blocks with one set of coordinates and copies whole rows by dst's
    // width, so the sizes must match exactly.
    if (!src || !dst || !src->pixels || !dst->pixels || src->width != dst->width || src->height != dst->height)
        return;
    bool const quality = !context.preview;
    double const aspect = SafeAspect(context.pixelAspect);
    RGBABlock* scratch = nullptr;
    if (context.fieldOrder != nField::kNoFieldOrder) {
        scratch = context.RenderBlock();
        if (!scratch || !scratch->pixels || scratch->width != src->width || scratch->height != src->height) {
            // No room to rebuild the fields: the frame stays as it was.
            std::memcpy(dst->pixels, src->pixels, sizeof(Pixel) * std::size_t(src->width) * std::size_t(src->height));
            return;
        }
    }
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        RGBABlock const* from = src;
        // A field pass reads from scratch, refilled from that field's rows on each turn, while dst
        // still receives only the rows the field owns.
        if (field != nField::kFrame) {
            nField::Copy(src, field, scratch, nField::kFrame);
            from = scratch;
        }
        cPathPoint2D const c = centre->Value();
        Radial(dst, from, FiniteOr(c.x, dst->width * 0.5), FiniteOr(c.y, dst->height * 0.5),
               FiniteOr(amount->Value(), kRadialAmount), aspect, quality, field, context);
    });
}

void cFSFRadialBlur::Radial(RGBABlock* dst, RGBABlock const* src, double cx, double cy, double amountPercent,
                            double aspect, bool quality, nField::eFieldPosition field, cRenderContext const& context)
{
    mDst = dst;
    mSrc = src;
    // Done in double and before the narrowing to float: the limits below and the float arithmetic
    // of the readers count on a centre that is not arbitrarily far away.
    NearCentre(cx, cy, src->width, src->height);
    mCx = float(cx);
    mCy = float(cy);
    mFraction = float(amountPercent / 100.0);
    mAspect = float(SafeAspect(aspect));
    mInverseAspect = float(1.0 / SafeAspect(aspect));
    // Half the arc in radians, as samples are taken to both sides of the pixel. At 20 percent it
    // is 0.0785; with 1920 × 1080 and square pixels reach is 6000, which allows 472 samples and 30
    // chords a side, unless nLimits holds a lower figure.
    double const halfAngle = 0.7853982 * std::fabs(double(mFraction)) * 0.5;
    double const reach =
        kRadialReach * (double(src->width) + double(src->height)) * std::max(1.0, double(mAspect));
    mMostSamples = std::min(nLimits::kRadialBlurSamples, std::ceil(halfAngle * reach));
    mMostChords = std::min(nLimits::kRadialBlurChords, std::ceil(halfAngle * reach * 0.0625));
    mQuality = quality;
    mField = field;
    mContext = &context;
    // Below 1 percent the owned rows are copied. This also keeps a zero angle out of ReadArcAA,
    // where the step would become 0 / 0.
    if (std::fabs(mFraction) < 0.01f) {
        for (int row = 0; row < dst->height; ++row)
            if (RadialOwns(field, row))
                CopyRadialRow(src, dst, row);
        return;
    }
    // One full turn in 1024 steps of about 0.35 degrees. It must be filled before Apply, since Cos
    // and Sin have no other source.
    for (int i = 0; i <= 1024; ++i) {
        double const a = i * 2.0 * std::numbers::pi / 1024.0;
        mTable[i][0] = float(std::cos(a));
        mTable[i][1] = float(std::sin(a));
    }
    Apply();
}

// Does nothing until Radial has set both blocks. The last row passed is inclusive.
void cFSFRadialBlur::Apply()
{
    if (mDst && mSrc)
        RunMulti(0, mDst->height - 1);
}

int cFSFRadialBlur::Direction(float angle) const
{
    return int(angle * 162.97466f) & 1023;
}

float cFSFRadialBlur::Cos(float angle) const
{
    return mTable[Direction(angle)][0];
}

float cFSFRadialBlur::Sin(float angle) const
{
    return mTable[Direction(angle)][1];
}

void cFSFRadialBlur::Run(int row)
{
    // A row skipped or left early because of an abort keeps whatever dst held there.
    if ((mContext && mContext->abort.load()) || !RadialOwns(mField, row))
        return;
    // The total arc, 45 degrees at 100 percent and 90 at 200. ReadArcAA takes it whole, ReadChords
    // takes half of it.
    float const a = 0.7853982f * mFraction;
    int const w = mSrc->width;
    Pixel* out = mDst->pixels + long(row) * mDst->width;
    // A row can cost thousands of samples a pixel: the stop is looked at
    // every kStopPixels pixels too.
    constexpr int kStopPixels = 64;
    auto stopped = [this] { return mContext && mContext->abort.load(std::memory_order_relaxed); };
    if (mQuality) {
        for (int x = 0; x < w; ++x) {
            if (x % kStopPixels == kStopPixels - 1 && stopped())
                return;
            out[x] = ReadArcAA(x, row, a);
        }
        return;
    }
    // The right column of each pair is computed and written to both. With a width of 5, x takes 1
    // and 3, and column 4 is left for the line after the loop.
    for (int x = 1; x < w; x += 2) {
        // x is odd throughout this loop, so the test has to look for an odd remainder: 63 is met,
        // 0 never would be.
        if (x % kStopPixels == kStopPixels - 1 && stopped())
            return;
        out[x - 1] = out[x] = ReadChords(x, row, a * 0.5f);
    }
    if (w & 1)
        out[w - 1] = ArcSource(mSrc, w - 1, row);
}

Pixel cFSFRadialBlur::ReadArcAA(int x, int y, float a) const
{
    int const w = mSrc->width, hgt = mSrc->height;
    // Measured from the pixel's middle. Scaling dy by the aspect makes the arc a true circle in
    // square units; ry undoes it when positions go back to rows.
    float const dx = (float(x) + 0.5f) - mCx, dy = ((float(y) + 0.5f) - mCy) * mAspect;
    float const r = std::sqrt(dx * dx + dy * dy);
    float const theta = ArcTheta(dx, dy);
    // half is the arc's half length in pixels and h its half angle, so s = h / half = 1 / r is the
    // angle of one pixel of arc. At the centre itself r is 0 and s infinite; the s < h test then
    // skips the loop and only the two ends are read.
    float const half = a * r * 0.5f, h = a * 0.5f;
    float s = h / half;
    float const ry = r * mInverseAspect;
    // Tests the box around the whole circle, not just the arc, with a small margin. When it holds,
    // no sample can leave the image and the clamps are skipped.
    bool const inside = mCx - r > 1 && mCy - ry > 1 && mCx + r < float(w - 2) && mCy + ry < float(hgt - 2);
    cArcSum sum;
    sum.Add(ArcSource(mSrc, x, y));
    auto sample = [&](float phi) {
        float px = r * Cos(phi) + mCx, py = ry * Sin(phi) + mCy;
        // Arcs of more than 50 pixels a side take the nearest pixel, shorter ones the dearer
        // subpixel read.
        if (half > 50) {
            if (!inside) {
                px = std::clamp(px, 0.0f, float(w - 1));
                py = std::clamp(py, 0.0f, float(hgt - 1));
            }
            sum.Add(ArcSource(mSrc, int(px), int(py)));
        } else {
            if (!inside) {
                // Half a pixel in from each edge is the middle of the border pixel, as positions
                // here count from pixel corners.
                px = std::clamp(px, 0.5f, float(w) - 0.5f);
                py = std::clamp(py, 0.5f, float(hgt) - 0.5f);
            }
            sum.Add(ReadSubPixelNoClipf(mSrc, px, py));
        }
    };
    // Samples at s, 2s, ... below h on both sides: counted, so that a step
    // too small to move a float still ends.
    long n = 0;
    if (s < h) {
        // Counts the multiples of s strictly below h, since the ends are added separately. With r
        // = 300 at 20 percent, h / s is 23.56 and n is 23, which makes 49 samples with the centre
        // and both ends.
        double const steps = std::ceil(double(h) / double(s)) - 1.0;
        n = long(std::min(steps, mMostSamples));
        // When the limit cuts the count, the step is stretched so that the n samples and the end
        // at h stay evenly spaced.
        if (steps > mMostSamples)
            s = h / float(n + 1);
    }
    for (long k = 1; k <= n; ++k) {
        float const off = float(k) * s;
        sample(theta + off);
        sample(theta - off);
    }
    sample(theta + h);
    sample(theta - h);
    return sum.Average();
}

Pixel cFSFRadialBlur::ReadChords(int x, int row, float h) const
{
    int const w = mSrc->width, hgt = mSrc->height;
    float const dx = float(x) - mCx, dy = (float(row) - mCy) * mAspect;
    float const r = std::sqrt(dx * dx + dy * dy);
    float const theta = ArcTheta(dx, dy);
    // One chord for every 16 pixels of arc on a side. At 100 percent and r = 400, h is 0.3927 and
    // chords 9.82: nine full steps of 0.04, then a shorter closing piece.
    float const chords = h * r * 0.0625f;
    long const n = long(std::min(double(chords), mMostChords));
    // At the limit, n steps already reach about h and the closing chord shrinks to almost nothing.
    // With r = 0 the step is infinite, but n is 0 and it goes unused.
    float const step = double(chords) > mMostChords ? h / float(n) : h / chords;
    float const ry = r * mInverseAspect;
    cArcSum sum;
    sum.Add(ArcSource(mSrc, x, row));
    // Ends far outside are brought near the image first: every pixel read
    // there is a border pixel anyway.
    auto point = [&](float phi, int& px, int& py) {
        // The clamp comes before the conversion, as a float beyond int's range has no defined
        // result, and it also bounds how many pixels a chord can walk.
        px = int(std::clamp(r * Cos(phi) + mCx, -2.0f * float(w), 3.0f * float(w)));
        py = int(std::clamp(ry * Sin(phi) + mCy, -2.0f * float(hgt), 3.0f * float(hgt)));
    };
    // Bresenham from (x0, y0) to (x1, y1): every pixel after the start.
    auto chord = [&](int& x0, int& y0, int x1, int y1) {
        int const ax = std::abs(x1 - x0), ay = std::abs(y1 - y0);
        int const sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
        bool const alongX = ax >= ay;
        int const major = alongX ? ax : ay, minor = alongX ? ay : ax;
        // From (0, 0) to (4, 2) err runs 0, -4, 0, -4 and the walk visits (1, 1), (2, 1), (3, 2),
        // (4, 2). A zero-length chord has major 0 and adds nothing.
        int err = 2 * minor - major;
        int cx = x0, cy = y0;
        for (int i = 0; i < major; ++i) {
            if (err >= 0) {
                cx += sx;
                cy += sy;
                err += 2 * minor - 2 * major;
            } else {
                if (alongX)
                    cx += sx;
                else
                    cy += sy;
                err += 2 * minor;
            }
            sum.Add(ArcSource(mSrc, std::clamp(cx, 0, w - 1), std::clamp(cy, 0, hgt - 1)));
        }
        // The start is passed by reference and moved to the end, so the next chord continues from
        // there and the joint is counted once.
        x0 = x1;
        y0 = y1;
    };
    // Two separate walks leave the pixel, one for each direction along the arc.
    int plusX = x, plusY = row, minusX = x, minusY = row;
    int px = 0, py = 0;
    for (long k = 1; k <= n; ++k) {
        float const off = float(k) * step;
        point(theta + off, px, py);
        chord(plusX, plusY, px, py);
        point(theta - off, px, py);
        chord(minusX, minusY, px, py);
    }
    // The remainder from the last full step out to the arc's ends at h on either side.
    point(theta + h, px, py);
    chord(plusX, plusY, px, py);
    point(theta - h, px, py);
    chord(minusX, minusY, px, py);
    return sum.Average();
}

} // namespace nFilterStack
