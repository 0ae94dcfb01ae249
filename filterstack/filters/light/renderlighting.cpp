#include "filterstack/filters/light/renderlighting.h"

#include "filterstack/rendercontext.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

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
      mWidth(std::min({src->width, base->width, dst->width})),
      mHeight(std::min({src->height, base->height, dst->height})), mContext(context), mField(field),
      mAspect(context.pixelAspect)
{
    for (cLighting const& light : lights)
        if (Selected(light) && light.type >= cLighting::eSpotTarget && light.type <= cLighting::eAmbient)
            mLights.push_back(light);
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
    bool const keepBase = mMode == 0;
    for (int y = first; y <= last; ++y) {
        if (mField == nField::kFrame || (mField == nField::kOddField) == ((y & 1) != 0)) {
            UnmultiplyRGBA(mSource->pixels + static_cast<long>(y) * mSource->width, source, mWidth);
            UnmultiplyRGBA(mBase->pixels + static_cast<long>(y) * mBase->width, base, mWidth);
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

} // namespace nFilterStack
