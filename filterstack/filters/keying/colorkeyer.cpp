#include "filterstack/filters/keying/colorkeyer.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterinteger.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFColorKeyer, "ColorKeyer")

namespace {

constexpr Pixel kDefaultKey = nPixel::Make(255, 255, 0, 0);
constexpr int kDefaultTolerance = 10;
constexpr int kDefaultSoftness = 10;

} // namespace

cFSFColorKeyer::cFSFColorKeyer(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ColorKeyer"), true)
{
    key = new cParameterColor(this, FilterText(42246), kDefaultKey, false, 0, cParameter::eDisplayDefault,
                              FilterText(42280));
    AddParameter(key);
    tolerance = new cParameterBoundedInteger(this, FilterText(42247), kDefaultTolerance, 0, 255, false, 0,
                                             cParameter::eDisplayDefault, FilterText(42281), cWString());
    AddParameter(tolerance);
    softness = new cParameterBoundedInteger(this, FilterText(42248), kDefaultSoftness, 0, 255, false, 0,
                                            cParameter::eDisplayDefault, FilterText(42282), cWString());
    AddParameter(softness);
}

void cFSFColorKeyer::ResetAllValues()
{
    cFilter::ResetAllValues();
    key->Value(kDefaultKey);
    tolerance->Value(kDefaultTolerance);
    softness->Value(kDefaultSoftness);
}

void cFSFColorKeyer::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const&)
{
    if (!nKeying::Fit(src, dst))
        return;
    RenderColorKeyer(dst, src, key->Value(), tolerance->Value(), softness->Value());
}

} // namespace nFilterStack

cRenderColorKeyer::cRenderColorKeyer(RGBABlock* dst, RGBABlock const* src, int tolerance2, int softness2, Pixel key)
    : mDst(dst), mSrc(src), mTolerance2(tolerance2), mSoftness2(softness2), mKey(key)
{
}

void cRenderColorKeyer::Apply()
{
    RunMulti(0, mDst->height - 1);
}

void cRenderColorKeyer::Run(int first, int last)
{
    using namespace nFilterStack::nKeying;
    cUnmultiplyTable const& table = UnmultiplyTable();
    int const kr = int(nPixel::Red(mKey)), kg = int(nPixel::Green(mKey)), kb = int(nPixel::Blue(mKey));
    int const w = mDst->width;
    int const tol2 = mTolerance2, soft2 = mSoftness2;
    for (int y = first; y <= last; ++y) {
        Pixel const* s = mSrc->pixels + long(y) * mSrc->width;
        Pixel* d = mDst->pixels + long(y) * w;
        for (int x = 0; x < w; ++x) {
            Pixel const p = s[x];
            if (p == 0) {
                d[x] = 0;
                continue;
            }
            unsigned const a = nPixel::Alpha(p);
            int r = 0, g = 0, b = 0;
            if (a == 255) {
                r = int(nPixel::Red(p));
                g = int(nPixel::Green(p));
                b = int(nPixel::Blue(p));
            } else if (a != 0) {
                r = int(Straight(nPixel::Red(p), a, table));
                g = int(Straight(nPixel::Green(p), a, table));
                b = int(Straight(nPixel::Blue(p), a, table));
            }
            int const d2 = (r - kr) * (r - kr) + (g - kg) * (g - kg) + (b - kb) * (b - kb);
            if (d2 <= tol2) {
                d[x] = 0;
                continue;
            }
            int const t = d2 - tol2;
            if (t < soft2) {
                unsigned const f = unsigned((t * 256) / soft2);
                d[x] = nPixel::Make((a * f) >> 8, (nPixel::Red(p) * f) >> 8, (nPixel::Green(p) * f) >> 8,
                                    (nPixel::Blue(p) * f) >> 8);
            } else {
                d[x] = p;
            }
        }
    }
}

void RenderColorKeyer(RGBABlock* dst, RGBABlock const* src, Pixel const& key, int tolerance, int softness)
{
    if (!dst || !src || dst->height < 1)
        return;
    tolerance = tolerance < 0 ? 0 : tolerance > 255 ? 255 : tolerance;
    softness = softness < 0 ? 0 : softness > 255 ? 255 : softness;
    cRenderColorKeyer keyer(dst, src, tolerance * tolerance, softness * softness, key);
    keyer.Apply();
}
