/*
 * Blurs each pixel outside a radius by averaging the source along a line towards the centre.
 * Render hands each field to Pass, which copies the parameters into members and starts Apply;
 * Apply spreads the rows over RunMulti, and Run fills one row through Blurred. The row workers
 * read those members without changing them, so they must all be set before Apply is called. Since
 * a pixel reads others along its line, source and destination have to be different blocks.
 */
#include "filterstack/filters/blur/centreblur.h"

#include "filterstack/filters/blur/fieldpasses.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/filters/blur/truncdivide.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFCenterBlur, "CenterBlur")

cFSFCenterBlur::cFSFCenterBlur(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("CenterBlur"), true)
{
    centre = new cParameterPoint2(this, FilterText(40110), CurrentProjectCentre(), false, 0,
                                  cParameter::eDisplayDefault, FilterText(40150));
    AddParameter(centre);
    amount = new cParameterBoundedDouble(this, FilterText(40112), 100.0, 0.0, 10000.0, false, 0,
                                         cParameter::eDisplayDefault, FilterText(40152), cWString(), 1.0);
    AddParameter(amount);
    radius = new cParameterBoundedDouble(this, FilterText(40111), 200.0, 0.0, 10000.0, false, 0,
                                         cParameter::eDisplayDefault, FilterText(40151), cWString(), 1.0);
    AddParameter(radius);
}

// These defaults repeat the ones given in the constructor and must be changed together with them.
// The centre is taken afresh from the current project.
void cFSFCenterBlur::ResetAllValues()
{
    cFilter::ResetAllValues();
    centre->Value(CurrentProjectCentre());
    amount->Value(100.0);
    radius->Value(200.0);
}

void cFSFCenterBlur::ResetParameter(cParameter* parameter)
{
    if (parameter == centre)
        centre->Value(CurrentProjectCentre());
    else
        cFilter::ResetParameter(parameter);
}

cMetaContext* cFSFCenterBlur::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddPath(centre)->GlobalDrag(true);
    context->AddRadius(centre, radius);
    return context;
}

void cFSFCenterBlur::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst) || src == dst)
        return;
    ForEachFieldFrom(this, src, dst, context, [&](RGBABlock const* from, nField::eFieldPosition field) {
        Pass(from, dst, field, context);
    });
}

void cFSFCenterBlur::Pass(RGBABlock const* src, RGBABlock* dst, nField::eFieldPosition field,
                          cRenderContext const& context)
{
    // Values that are not finite fall back to the middle of the image, a radius of 200 and an
    // amount of 100. mK is the amount as a factor, so 100 per cent becomes 1.
    cPathPoint2D const c = centre->Value();
    mCx = FiniteOr(c.x, src->width / 2.0);
    mCy = FiniteOr(c.y, src->height / 2.0);
    mR = FiniteOr(radius->Value(), 200.0);
    mR2 = mR * mR;
    mK = FiniteOr(amount->Value(), 100.0) / 100.0;
    mAspect = context.pixelAspect > 0.0 && std::isfinite(context.pixelAspect) ? context.pixelAspect : 1.0;
    mSrc = src;
    mDst = dst;
    mField = field;
    mPreview = context.preview;
    mContext = &context;
    Apply();
}

void cFSFCenterBlur::Apply()
{
    if (mDst && mDst->height > 0)
        RunMulti(0, mDst->height - 1);
}

void cFSFCenterBlur::Run(int row)
{
    if (mContext->abort.load(std::memory_order_relaxed))
        return;
    // Rows of the other field are left as they are in the destination; the pass for that field
    // fills them.
    if ((mField == nField::kOddField && row % 2 == 0) || (mField == nField::kEvenField && row % 2 == 1))
        return;
    int const width = mSrc->width;
    // The vertical distance is scaled to the units of the horizontal one, so that the radius is
    // measured alike in both directions. Blurred divides the aspect out again when it finds the
    // end row.
    double const dy = (row - mCy) * mAspect;
    Pixel* out = mDst->pixels + long(row) * width;
    if (!mPreview) {
        for (int x = 0; x < width; ++x)
            out[x] = Blurred(x, row, dy);
        return;
    }
    // The odd column is computed and shared with its left neighbour: for a width of 5, columns 1
    // and 3 fill 0 to 3, and the line after the loop supplies column 4.
    for (int x = 1; x < width; x += 2)
        out[x - 1] = out[x] = Blurred(x, row, dy);
    if (width % 2 == 1)
        out[width - 1] = Blurred(width - 1, row, dy);
}

Pixel cFSFCenterBlur::Blurred(int x, int row, double dy) const
{
    int const width = mSrc->width, height = mSrc->height;
    double const dx = x - mCx;
    double const d2 = dx * dx + dy * dy;
    if (d2 <= mR2)
        return mSrc->pixels[long(row) * width + x];
    double const d = std::sqrt(d2);
    double const e = d - mR;
    // f is the share of the distance to the centre at which the segment ends. With a radius of
    // 200, a factor of 1 and d = 300, e is 100 and f is 300 / 400 = 0.75, so the segment runs from
    // 300 in to 225. At the radius itself f is 1, so the blur sets in without a step.
    double f = d / (mR + e + e * mK);
    if (!std::isfinite(f)) // a centre so far that d² overflows: the limit of f
        f = 1.0 / (1.0 + mK);
    double ex = mCx + dx * f, ey = f * dy / mAspect + mCy;
    // An end far outside is brought back along the line into the frame grown by
    // 4 × (width + height) on every side: the samples beyond read the edge alike.
    double const grow = 4.0 * (double(width) + height);
    double const lox = -grow, hix = width - 1 + grow, loy = -grow, hiy = height - 1 + grow;
    // Bounding the end keeps the conversions to int in range and the walk shorter than 5 × (width
    // + height) steps. The negated test also takes in ends that are not numbers.
    if (!(ex >= lox && ex <= hix && ey >= loy && ey <= hiy)) {
        // The first side of the grown frame the segment from the pixel crosses.
        double const vx = ex - x, vy = ey - row;
        double const bx = ex < lox ? lox : hix, by = ey < loy ? loy : hiy;
        // The fraction of the segment at which it meets that side; 2.0 stands for a side not
        // crossed, as real crossings are at most 1. The smaller fraction is met first, and the
        // other coordinate follows from it so that the direction is kept.
        double const alongX = (ex < lox || ex > hix) ? (bx - x) / vx : 2.0;
        double const alongY = (ey < loy || ey > hiy) ? (by - row) / vy : 2.0;
        if (alongX <= alongY) {
            ex = bx;
            ey = std::clamp(row + vy * alongX, loy, hiy);
        } else {
            ex = std::clamp(x + vx * alongY, lox, hix);
            ey = by;
        }
    }
    if (!std::isfinite(ex) || !std::isfinite(ey))
        return mSrc->pixels[long(row) * width + x];
    int const tx = int(std::trunc(ex)), ty = int(std::trunc(ey));
    int const ax = std::abs(tx - x), ay = std::abs(ty - row);
    bool const vertical = ax < ay;
    int const major = vertical ? ay : ax, minor = vertical ? ax : ay;
    int const stepX = tx > x ? 1 : (tx < x ? -1 : 0), stepY = ty > row ? 1 : (ty < row ? -1 : 0);
    // Both ends count, so a segment that shrinks to its own pixel still has one sample and the
    // division below never meets zero.
    int const n = major + 1;
    // Bytes 0 and 2, and 1 and 3, summed in the two 32-bit halves of two words.
    std::uint64_t even = 0, odd = 0;
    // A half holds the sum of one channel, up to 255 × n. It must stay below 2^32, or the lower
    // channel would carry into the upper one.
    auto add = [&even, &odd](Pixel p) {
        even += (p & 0xFFu) | (std::uint64_t(p & 0xFF0000u) << 16);
        odd += ((p >> 8) & 0xFFu) | (std::uint64_t(p & 0xFF000000u) << 8);
    };
    // An integer line walk: each step moves along the longer axis, and a non-negative err adds a
    // step along the shorter one. For 4 by 2, err runs 0, -4, 0, -4 and the walk ends exactly on
    // the target.
    long err = 2L * minor - major;
    long const rise = 2L * minor, fall = 2L * (minor - major);
    if (tx >= 0 && tx < width && ty >= 0 && ty < height) {
        // Both ends inside: the walk steps a pointer.
        long const majorStep = vertical ? long(stepY) * width : stepX;
        long const bothStep = long(stepY) * width + stepX;
        Pixel const* p = mSrc->pixels + long(row) * width + x;
        for (int i = 0;; ++i) {
            add(*p);
            if (i + 1 == n)
                break;
            if (err < 0) {
                err += rise;
                p += majorStep;
            } else {
                err += fall;
                p += bothStep;
            }
        }
    } else {
        int px = x, py = row;
        for (int i = 0; i < n; ++i) {
            // The position itself walks on outside the image and just the read is clamped, so the
            // line keeps its slope and the edge pixels weigh in once for each step beyond.
            add(mSrc->pixels[long(std::clamp(py, 0, height - 1)) * width + std::clamp(px, 0, width - 1)]);
            if (err < 0) {
                err += rise;
                (vertical ? py : px) += vertical ? stepY : stepX;
            } else {
                err += fall;
                px += stepX;
                py += stepY;
            }
        }
    }
    double const reciprocal = nBlurSpans::Reciprocal(double(n));
    // The order puts the channels back in byte order: low halves of even and odd are bytes 0 and
    // 1, high halves bytes 2 and 3.
    std::uint32_t const sum[4] = {std::uint32_t(even), std::uint32_t(odd), std::uint32_t(even >> 32),
                                  std::uint32_t(odd >> 32)};
    Pixel out = 0;
    for (int k = 0; k < 4; ++k)
        out |= Pixel(nBlurSpans::DivideTrunc(double(sum[k]), reciprocal)) << (8 * k);
    return out;
}

} // namespace nFilterStack
