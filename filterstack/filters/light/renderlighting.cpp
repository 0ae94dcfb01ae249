#include "filterstack/filters/light/renderlighting.h"

#include "filterstack/rendercontext.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

// What one spot needs along a row: the parts of the light-to-pixel vector
// and of its dot product with the axis that do not change with x.
struct cSpotRow {
    double rowLength2;
    double rowDot;
};

} // namespace

cRenderLighting::cRenderLighting(RGBABlock const* base, RGBABlock const* src, RGBABlock* dst, int index, int mode,
                                 std::vector<cLighting> const& lights, cRenderContext const& context,
                                 nField::eFieldPosition field)
    : mBase(base), mSource(src), mDestination(dst), mIndex(index), mMode(mode),
      mWidth(std::min({src->width, base ? base->width : src->width, dst->width})),
      mHeight(std::min({src->height, base ? base->height : src->height, dst->height})), mContext(context),
      mField(field),
      mAspect(context.pixelAspect)
{
    for (cLighting const& light : lights)
        if (Selected(light) && light.type >= cLighting::eSpotTarget && light.type <= cLighting::eAmbient)
            mLights.push_back(light);
    mAmbientSums.assign(3 * 256, 0.0f);
    mAmbientBytes.assign(3 * 256, 0);
    for (cLighting const& light : mLights) {
        if (light.type != cLighting::eAmbient) {
            mSpots = true;
            continue;
        }
        mAmbient = true;
        unsigned const colour[3] = {nPixel::Red(light.colour), nPixel::Green(light.colour),
                                    nPixel::Blue(light.colour)};
        for (int c = 0; c < 3; ++c)
            for (unsigned v = 0; v < 256; ++v)
                mAmbientSums[c * 256 + v] += static_cast<float>(v * colour[c]) * light.factor;
    }
    for (int i = 0; i < 3 * 256; ++i) {
        float const v = mAmbientSums[static_cast<size_t>(i)];
        mAmbientBytes[static_cast<size_t>(i)] =
            static_cast<unsigned char>(!(v > 0.0f) ? 0 : v > 255.0f ? 255 : static_cast<int>(v));
    }
    Apply();
}

bool cRenderLighting::Selected(cLighting const& light) const
{
    if (mMode == 1)
        return mIndex == -1 || light.id != mIndex;
    if (mMode == 0)
        return light.id == mIndex;
    return false;
}

void cRenderLighting::Apply()
{
    if (mHeight > 0 && mWidth > 0)
        RunMulti(0, mHeight - 1);
}

void cRenderLighting::Run(int first, int last)
{
    if (first > last || mContext.abort.load())
        return;
    std::vector<Pixel> buffers(2 * static_cast<size_t>(mWidth));
    Pixel* const source = buffers.data();
    Pixel* const base = source + mWidth;
    std::vector<cSpotRow> spots(mLights.size());
    std::vector<float> sums;
    bool const keepBase = mMode == 0;
    for (int y = first; y <= last; ++y) {
        if (mField == nField::kFrame || (mField == nField::kOddField) == ((y & 1) != 0)) {
            Pixel const* sourceRow = mSource->pixels + static_cast<long>(y) * mSource->width;
            Pixel const* baseRow = mBase ? mBase->pixels + static_cast<long>(y) * mBase->width : nullptr;
            bool const fast =
                !keepBase && (!baseRow || std::all_of(baseRow, baseRow + mWidth, [](Pixel p) { return p == 0; }));
            if (!fast || mSpots)
                UnmultiplyRGBA(sourceRow, source, mWidth);
            if (fast) {
                if (mSpots)
                    BlackBaseRow(y, source, sums);
                else
                    AmbientRow(y, sourceRow);
                if (mContext.abort.load())
                    return;
                continue;
            }
            if (baseRow)
                UnmultiplyRGBA(baseRow, base, mWidth);
            else
                std::fill(base, base + mWidth, Pixel(0));
            for (size_t l = 0; l < mLights.size(); ++l) {
                cLighting const& light = mLights[l];
                double const vy = (y - light.position.y) * mAspect;
                double const vz = 0.0 - light.position.z;
                spots[l] = {vy * vy + vz * vz, vy * light.axis.y + vz * light.axis.z};
            }
            Pixel* out = mDestination->pixels + static_cast<long>(y) * mDestination->width;
            for (int x = 0; x < mWidth; ++x) {
                Pixel const s = source[x];
                Pixel const b = base[x];
                cFloatPixel sum;
                for (size_t l = 0; l < mLights.size(); ++l) {
                    cLighting const& light = mLights[l];
                    cFloatPixel t;
                    if (light.type == cLighting::eAmbient) {
                        t.DoAmbient(b, s, light.colour, light.factor);
                    } else {
                        double const vx = x - light.position.x;
                        float const length = static_cast<float>(std::sqrt(vx * vx + spots[l].rowLength2));
                        float const inverse = length == 0.0f ? 100000.0f : 1.0f / length;
                        float const c = static_cast<float>((vx * light.axis.x + spots[l].rowDot) * inverse);
                        if (light.cosHalfAngle > c) {
                            if (keepBase) {
                                sum.r = static_cast<float>(nPixel::Red(b));
                                sum.g = static_cast<float>(nPixel::Green(b));
                                sum.b = static_cast<float>(nPixel::Blue(b));
                            }
                            continue;
                        }
                        t.DoSpot(b, s, light.colour, light.factor, std::acos(c) * light.inverseHalfAngle,
                                 light.table.data());
                    }
                    sum.r += t.r;
                    sum.g += t.g;
                    sum.b += t.b;
                }
                out[x] = sum.ConvertToPixel(static_cast<int>(nPixel::Alpha(s)));
            }
        }
        if (mContext.abort.load())
            return;
    }
}

void cRenderLighting::SpotSpan(cLighting const& light, int y, int& first, int& last) const
{
    first = 0;
    last = mWidth - 1;
    // A cone pointing straight down meets the row in one span around the light.
    if (light.type != cLighting::eSpotDown || !(light.position.z > 0.0) || !(light.cosHalfAngle > 0.0f))
        return;
    double const z = light.position.z;
    double const vy = (y - light.position.y) * mAspect;
    double const cosine = light.cosHalfAngle;
    double const reach = z * z / (cosine * cosine) - z * z - vy * vy;
    if (!(reach >= 0.0)) {
        // Beyond the cone, with a pixel's margin for rounding.
        double const edge = z * std::sqrt(1.0 / (cosine * cosine) - 1.0);
        if (std::fabs(vy) > edge + 2.0 * std::max(mAspect, 1.0)) {
            first = 1;
            last = 0;
        }
        return;
    }
    double const half = std::sqrt(reach) + 2.0;
    double const lo = std::floor(light.position.x - half);
    double const hi = std::ceil(light.position.x + half);
    first = lo <= 0.0 ? 0 : lo >= mWidth ? mWidth : static_cast<int>(lo);
    last = hi >= mWidth - 1 ? mWidth - 1 : hi < 0.0 ? -1 : static_cast<int>(hi);
}

void cRenderLighting::AmbientRow(int y, Pixel const* source) const
{
    using nUnmultiply::PremultiplyByte;
    using nUnmultiply::UnmultiplyByte;
    Pixel* out = mDestination->pixels + static_cast<long>(y) * mDestination->width;
    unsigned char const* bytes = mAmbientBytes.data();
    for (int x = 0; x < mWidth; ++x) {
        Pixel const p = source[x];
        unsigned const a = nPixel::Alpha(p);
        unsigned const m = nUnmultiply::kTable.m[a];
        unsigned const r = bytes[UnmultiplyByte(nPixel::Red(p), m)];
        unsigned const g = bytes[256 + UnmultiplyByte(nPixel::Green(p), m)];
        unsigned const b = bytes[512 + UnmultiplyByte(nPixel::Blue(p), m)];
        out[x] = nPixel::Make(a, PremultiplyByte(r, a), PremultiplyByte(g, a), PremultiplyByte(b, a));
    }
}

void cRenderLighting::BlackBaseRow(int y, Pixel const* source, std::vector<float>& sums) const
{
    Pixel* out = mDestination->pixels + static_cast<long>(y) * mDestination->width;
    float const* ambient = mAmbientSums.data();
    sums.assign(3 * static_cast<size_t>(mWidth), 0.0f);
    if (mAmbient) {
        for (int x = 0; x < mWidth; ++x) {
            Pixel const s = source[x];
            sums[3 * x] = ambient[nPixel::Red(s)];
            sums[3 * x + 1] = ambient[256 + nPixel::Green(s)];
            sums[3 * x + 2] = ambient[512 + nPixel::Blue(s)];
        }
    }
    for (cLighting const& light : mLights) {
        if (light.type == cLighting::eAmbient)
            continue;
        int first = 0;
        int last = -1;
        SpotSpan(light, y, first, last);
        double const vy = (y - light.position.y) * mAspect;
        double const vz = 0.0 - light.position.z;
        double const rowLength2 = vy * vy + vz * vz;
        double const rowDot = vy * light.axis.y + vz * light.axis.z;
        for (int x = first; x <= last; ++x) {
            double const vx = x - light.position.x;
            float const length = static_cast<float>(std::sqrt(vx * vx + rowLength2));
            float const inverse = length == 0.0f ? 100000.0f : 1.0f / length;
            float const c = static_cast<float>((vx * light.axis.x + rowDot) * inverse);
            if (light.cosHalfAngle > c)
                continue;
            float const k = light.factor * light.table[FalloffIndex(std::acos(c) * light.inverseHalfAngle)];
            Pixel const s = source[x];
            sums[3 * x] += static_cast<float>(nPixel::Red(s) * nPixel::Red(light.colour)) * k;
            sums[3 * x + 1] += static_cast<float>(nPixel::Green(s) * nPixel::Green(light.colour)) * k;
            sums[3 * x + 2] += static_cast<float>(nPixel::Blue(s) * nPixel::Blue(light.colour)) * k;
        }
    }
    for (int x = 0; x < mWidth; ++x) {
        cFloatPixel const sum{sums[3 * x], sums[3 * x + 1], sums[3 * x + 2]};
        out[x] = sum.ConvertToPixel(static_cast<int>(nPixel::Alpha(source[x])));
    }
}

} // namespace nFilterStack
