/*
 * Fades out pixels close to a key colour. Render passes the current parameter values to
 * RenderColorKeyer, which clamps and squares them and sets up a cRenderColorKeyer. Apply hands out
 * the rows in bands, and Run picks the pixel loop that suits the processor and keys its band row
 * by row. Bands share settings they only read and write separate rows, so they need no lock.
 */
#include "filterstack/filters/keying/colorkeyer.h"

#include "blend/rowisa.h"
#include "filterstack/filters/keying/colorkeyerpixels.h"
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

// Both ends are inclusive, hence the height - 1 in Apply. The extent comes from the destination
// alone, so the source must be at least as large.
void cRenderColorKeyer::Run(int first, int last)
{
    bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
    auto const pixels = avx2 ? nFilterStack::nKeying::KeyPixelsAVX2 : nFilterStack::nKeying::KeyPixels;
    int const w = mDst->width;
    for (int y = first; y <= last; ++y)
        pixels(mSrc->pixels + long(y) * mSrc->width, mDst->pixels + long(y) * w, w, mKey, mTolerance2, mSoftness2);
}

void RenderColorKeyer(RGBABlock* dst, RGBABlock const* src, Pixel const& key, int tolerance, int softness)
{
    if (!dst || !src || dst->height < 1)
        return;
    // Clamping before squaring keeps a negative setting from becoming a positive square and holds
    // both squares to 65025. The defaults, 10 and 10, give 100 and 100, so the fade ends at
    // squared distance 200, about 14 from the key, not 20.
    tolerance = tolerance < 0 ? 0 : tolerance > 255 ? 255 : tolerance;
    softness = softness < 0 ? 0 : softness > 255 ? 255 : softness;
    cRenderColorKeyer keyer(dst, src, tolerance * tolerance, softness * softness, key);
    keyer.Apply();
}
