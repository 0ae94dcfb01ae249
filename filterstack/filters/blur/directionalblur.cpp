#include "filterstack/filters/blur/directionalblur.h"

#include "filterstack/filters/blur/fieldpasses.h"
#include "filterstack/filters/blur/projectcentre.h"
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
        LineBlur(dst, from, FiniteOr(angle->Value(), 0.0) * kPi / 180.0, FiniteOr(length->Value(), 5.0),
                 context.pixelAspect, field, context);
    });
}

void cFSFDirectionalBlur::LineBlur(RGBABlock* dst, RGBABlock const* src, double radians, double pixels, double aspect,
                                   nField::eFieldPosition position, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst) || src == dst)
        return;
    if (!(aspect > 0.0) || !std::isfinite(aspect))
        aspect = 1.0;
    if (!std::isfinite(radians))
        radians = 0.0;
    if (!std::isfinite(pixels))
        pixels = 0.0;
    double const limit = std::min(std::trunc(pixels), double(src->width));
    double const dx = limit * std::cos(radians);
    double const dy = -std::sin(radians) * limit / aspect;
    int const n = int(std::ceil(std::fabs(limit)));
    // The offsets step by a fixed increment from one end; shifts beyond the
    // image read its edge whatever their size, so they are bounded first.
    double const reachX = src->width + 1.0, reachY = src->height + 1.0;
    mShiftX.clear();
    mShiftY.clear();
    double ox = -dx / 2, oy = -dy / 2;
    double const stepX = n > 0 ? dx / n : 0.0, stepY = n > 0 ? dy / n : 0.0;
    for (int k = 0; k <= n; ++k) {
        mShiftX.push_back(int(std::clamp(ox, -reachX, reachX)));
        mShiftY.push_back(int(std::clamp(oy, -reachY, reachY)));
        ox += stepX;
        oy += stepY;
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
    if (mShiftX.size() * 255 <= 65535)
        Rows<std::uint16_t>(first, last);
    else
        Rows<std::uint32_t>(first, last);
}

template <class Sum>
void cFSFDirectionalBlur::Rows(int first, int last)
{
    int const width = mSrc->width, height = mSrc->height;
    std::size_t const samples = mShiftX.size();
    std::vector<Sum> sums(std::size_t(4) * std::size_t(width));
    // Quotients by the sample count: a table for small sums, a reciprocal otherwise.
    std::vector<std::uint8_t> quotient;
    if constexpr (sizeof(Sum) == 2) {
        quotient.resize(samples * 255 + 1);
        for (std::size_t s = 0; s < quotient.size(); ++s)
            quotient[s] = std::uint8_t(s / samples);
    }
    double const reciprocal = nBlurSpans::Reciprocal(double(samples));
    for (int row = first; row <= last; ++row) {
        if (mContext->abort.load(std::memory_order_relaxed))
            return;
        if ((mField == nField::kOddField && row % 2 == 0) || (mField == nField::kEvenField && row % 2 == 1))
            continue;
        std::fill(sums.begin(), sums.end(), Sum(0));
        Sum* sum = sums.data();
        for (std::size_t k = 0; k < samples; ++k) {
            int const sy = std::clamp(row + mShiftY[k], 0, height - 1);
            int const sx = mShiftX[k];
            auto const* s = reinterpret_cast<std::uint8_t const*>(mSrc->pixels + long(sy) * width);
            // Columns reading inside the row, then the repeated edge pixels.
            int const inFirst = std::clamp(-sx, 0, width), inLast = std::clamp(width - 1 - sx, -1, width - 1);
            long const shift = 4L * sx;
            for (long i = 4L * inFirst, end = 4L * (inLast + 1); i < end; ++i)
                sum[i] = Sum(sum[i] + s[i + shift]);
            for (int x = 0; x < std::min(inFirst, width); ++x)
                for (int c = 0; c < 4; ++c)
                    sum[4 * x + c] = Sum(sum[4 * x + c] + s[c]);
            for (int x = std::max(inLast + 1, inFirst); x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    sum[4 * x + c] = Sum(sum[4 * x + c] + s[4L * (width - 1) + c]);
        }
        auto* d = reinterpret_cast<std::uint8_t*>(mDst->pixels + long(row) * width);
        for (long i = 0, end = 4L * width; i < end; ++i) {
            if constexpr (sizeof(Sum) == 2)
                d[i] = quotient[sum[i]];
            else
                d[i] = std::uint8_t(nBlurSpans::DivideTrunc(double(sum[i]), reciprocal));
        }
    }
}

} // namespace nFilterStack
