/*
 * Adds up the light of the chosen ambient lights and spots for each pixel of the chosen rows. The
 * constructor filters the lights and calls Apply, which hands the row range to RunMulti; Run then
 * works on a block of rows. A row over a black base goes through BlackBaseRow to the row kernel,
 * which is given column spans from OnRow, while other rows are computed pixel by pixel in Run. Run
 * keeps its buffers local and writes only its own rows, so blocks can run side by side. An abort
 * request is checked between rows.
 */
#include "filterstack/filters/light/renderlighting.h"

#include "blend/rowisa.h"
#include "filterstack/filters/light/litrow.h"
#include "filterstack/rendercontext.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

cRenderLighting::cRenderLighting(RGBABlock const* base, RGBABlock const* src, RGBABlock* dst, int index, int mode,
                                 std::vector<cLighting> const& lights, cRenderContext const& context,
                                 nField::eFieldPosition field)
    : mBase(base), mSource(src), mDestination(dst), mIndex(index), mMode(mode),
      mWidth(std::min({src->width, base ? base->width : src->width, dst->width})),
      mHeight(std::min({src->height, base ? base->height : src->height, dst->height})), mContext(context),
      mField(field),
      mAspect(context.pixelAspect)
{
    // Types outside this range are dropped, because the code below treats whatever is not ambient
    // as a spot.
    for (cLighting const& light : lights)
        if (Selected(light) && light.type >= cLighting::eSpotTarget && light.type <= cLighting::eAmbient)
            mLights.push_back(light);
    // These pointers lead into mLights, so they are taken only once it is full; adding a light
    // later could move the elements and leave them dangling.
    for (cLighting const& light : mLights)
        if (light.type == cLighting::eAmbient)
            mAmbient.push_back(&light);
    // Comes last, since the rows need the members and both light lists complete.
    Apply();
}

bool cRenderLighting::Selected(cLighting const& light) const
{
    // With index 3, mode 1 keeps the lights whose id is not 3, and mode 0 below keeps only those
    // whose id is 3.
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
    // One allocation holds two rows: the straight alpha source first, the base after it.
    std::vector<Pixel> buffers(2 * static_cast<size_t>(mWidth));
    Pixel* const source = buffers.data();
    Pixel* const base = source + mWidth;
    std::vector<cSpotOnRow> spots(mLights.size());
    std::vector<float> scratch;
    std::vector<cSpotOnRow> spans;
    bool const keepBase = mMode == 0;
    for (int y = first; y <= last; ++y) {
        // Odd rows belong to kOddField and even rows to the other field; rows of the wrong field
        // are left as they are in the destination.
        if (mField == nField::kFrame || (mField == nField::kOddField) == ((y & 1) != 0)) {
            // Each block is stepped by its own width, because mWidth is the smallest of the widths
            // and may be shorter than a row.
            Pixel const* sourceRow = mSource->pixels + static_cast<long>(y) * mSource->width;
            Pixel const* baseRow = mBase ? mBase->pixels + static_cast<long>(y) * mBase->width : nullptr;
            // Tested for each row, so one image can use both paths. Mode 0 stays out, as it must
            // keep the base outside the cone.
            bool const fast =
                !keepBase && (!baseRow || std::all_of(baseRow, baseRow + mWidth, [](Pixel p) { return p == 0; }));
            if (fast) {
                BlackBaseRow(y, sourceRow, scratch, spans);
                if (mContext.abort.load())
                    return;
                continue;
            }
            // Both rows are copied out before the first pixel is written, which lets base and
            // destination be the same block.
            UnmultiplyRGBA(sourceRow, source, mWidth);
            if (baseRow)
                UnmultiplyRGBA(baseRow, base, mWidth);
            else
                std::fill(base, base + mWidth, Pixel(0));
            for (size_t l = 0; l < mLights.size(); ++l)
                spots[l] = OnRow(mLights[l], y);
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
                        // When the light lies exactly on the pixel the length is 0; the finite
                        // factor makes the cosine 0 instead of NaN.
                        float const inverse = length == 0.0f ? 100000.0f : 1.0f / length;
                        float const c = static_cast<float>((vx * light.axis.x + spots[l].rowDot) * inverse);
                        if (light.cosHalfAngle > c) {
                            // Outside the cone a light adds nothing, but in mode 0 the base colour
                            // has to show there, so it takes the place of the sum.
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
                // The lights change colour only; the alpha comes from the source pixel.
                out[x] = sum.ConvertToPixel(static_cast<int>(nPixel::Alpha(s)));
            }
        }
        if (mContext.abort.load())
            return;
    }
}

cSpotOnRow cRenderLighting::OnRow(cLighting const& light, int y) const
{
    // The aspect scales the row distance before it enters lengths and angles. The y and z parts
    // are the same along a row, so each pixel only adds its x part.
    double const vy = (y - light.position.y) * mAspect;
    double const vz = 0.0 - light.position.z;
    cSpotOnRow spot{&light, 0, mWidth - 1, vy * vy + vz * vz, vy * light.axis.y + vz * light.axis.z};
    // A cone pointing straight down meets the row in one span around the light.
    if (light.type != cLighting::eSpotDown || !(light.position.z > 0.0) || !(light.cosHalfAngle > 0.0f))
        return spot;
    double const z = light.position.z;
    double const cosine = light.cosHalfAngle;
    // The cone covers x² + y² + z² ≤ z² / cos², solved here for x². With z 100, cosine 0.8 and vy
    // 45 this is 15625 - 10000 - 2025 = 3600, so half becomes 62, and a light at x 200 gets
    // columns 138 to 262.
    double const reach = z * z / (cosine * cosine) - z * z - vy * vy;
    if (!(reach >= 0.0)) {
        // Beyond the cone, with a pixel's margin for rounding.
        double const edge = z * std::sqrt(1.0 / (cosine * cosine) - 1.0);
        if (std::fabs(vy) > edge + 2.0 * std::max(mAspect, 1.0)) {
            // First above last marks an empty span. A row only just outside the cone keeps the
            // full width instead, and the cosine test decides.
            spot.first = 1;
            spot.last = 0;
        }
        return spot;
    }
    double const half = std::sqrt(reach) + 2.0;
    double const lo = std::floor(light.position.x - half);
    double const hi = std::ceil(light.position.x + half);
    // Compared as doubles before the cast, so a far light cannot overflow an int. A span wholly to
    // the right starts at mWidth and one wholly to the left ends at -1; both are empty.
    spot.first = lo <= 0.0 ? 0 : lo >= mWidth ? mWidth : static_cast<int>(lo);
    spot.last = hi >= mWidth - 1 ? mWidth - 1 : hi < 0.0 ? -1 : static_cast<int>(hi);
    return spot;
}

void cRenderLighting::BlackBaseRow(int y, Pixel const* source, std::vector<float>& scratch,
                                   std::vector<cSpotOnRow>& spots) const
{
    // The vectors belong to Run and are reused from row to row, which saves allocating them each
    // time.
    scratch.resize(cLitRow::kLitRowPlanes * static_cast<size_t>(mWidth));
    spots.clear();
    for (cLighting const& light : mLights)
        if (light.type != cLighting::eAmbient)
            spots.push_back(OnRow(light, y));
    cLitRow const row{source,
                      mDestination->pixels + static_cast<long>(y) * mDestination->width,
                      mWidth,
                      mAmbient.data(),
                      static_cast<int>(mAmbient.size()),
                      spots.data(),
                      static_cast<int>(spots.size()),
                      scratch.data()};
    // Initialised once even when several threads arrive together. It is null in a build without
    // AVX2, and the plain kernel is then used.
    static tLitRowRun const avx2 = LitRowAVX2();
    if (avx2 && nRowIsa::Level() == nRowIsa::kAVX2)
        avx2(row);
    else
        nLitRow::Run(row);
}

} // namespace nFilterStack
