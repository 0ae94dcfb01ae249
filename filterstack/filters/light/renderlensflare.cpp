/*
 * Settles the light's strength and tint at construction and draws the elements later. The
 * constructor averages the obscuration layer in a disc around the light and multiplies the
 * intensity by the result. Elements are then handed over with AddFlare, and Render puts them in
 * the chosen order, places each on the line from light to lens and draws it.
 */
#include "filterstack/filters/light/renderlensflare.h"

#include "filterstack/filters/light/flare.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nFilterStack {

namespace {

// A position to sort by; one that is not a number sorts as 0.
double Key(cFlare const* f)
{
    // A NaN compares false with everything, which would break the strict ordering std::stable_sort
    // requires.
    return std::isnan(f->Position()) ? 0.0 : f->Position();
}

} // namespace

cRenderLensFlare::cRenderLensFlare(cPoint2D const& light, cPoint2D const& lens, double intensity,
                                   RGBABlock const* layer, eRenderMode mode, double radius, eRenderOrder order)
    : mLight(light), mLens(lens), mIntensity(intensity), mColour(nPixel::Make(255, 255, 255, 255)), mOrder(order)
{
    // Without a layer the intensity stays as given and the colour stays white.
    if (!layer)
        return;
    double luminosity = 0.0;
    ComputeObscurationLayerLuminosity(layer, mode, radius, &luminosity, &mColour);
    mIntensity *= luminosity;
}

cRenderLensFlare::~cRenderLensFlare() = default;

void cRenderLensFlare::AddFlare(cFlare* flare)
{
    // The unique_ptr deletes the element with the renderer, so the caller must not delete it or
    // add it twice.
    mFlares.emplace_back(flare);
}

void cRenderLensFlare::ComputeObscurationLayerLuminosity(RGBABlock const* layer, eRenderMode mode, double radius,
                                                         double* luminosity, Pixel* colour) const
{
    *luminosity = 0.0;
    *colour = nPixel::Make(255, 255, 255, 255);
    double const lx = mLight.x;
    double const ly = mLight.y;
    double const r = radius;
    int const w = layer->width;
    int const h = layer->height;
    // The sampled rectangle, its bounds truncated and held in the layer before
    // any conversion, so that a light far outside simply misses it.
    double const ys = std::trunc(ly - r);
    // The end is exclusive, hence the added 1. Light x 10.7 with radius 3 gives xs 7 and xe 14, so
    // columns 7 to 13 are read, three on each side of cx 10.
    double const ye = std::trunc(r + ly + 1.0);
    double const xs = std::trunc(lx - r);
    double const xe = std::trunc(r + lx + 1.0);
    // Written as negations so that a NaN bound also leaves, before the conversions to int below.
    if (!(ys <= h) || !(ye >= 0.0) || !(xs <= w) || !(xe >= 0.0))
        return;
    int const y0 = static_cast<int>(std::max(ys, 0.0));
    int const y1 = static_cast<int>(std::min(ye, double(h)));
    int const x0 = static_cast<int>(std::max(xs, 0.0));
    int const x1 = static_cast<int>(std::min(xe, double(w)));
    double const r2 = std::trunc(r * r);
    double const cx = std::trunc(lx);
    double const cy = std::trunc(ly);
    int64_t n = 0;
    int64_t sa = 0;
    int64_t sr = 0;
    int64_t sg = 0;
    int64_t sb = 0;
    for (int y = y0; y < y1; ++y) {
        Pixel const* row = layer->pixels + static_cast<long>(y) * w;
        double const dy = y - cy;
        for (int x = x0; x < x1; ++x) {
            double const dx = x - cx;
            if (dx * dx + dy * dy > r2)
                continue;
            Pixel const p = row[x];
            ++n;
            sa += nPixel::Alpha(p);
            sr += nPixel::Red(p);
            sg += nPixel::Green(p);
            sb += nPixel::Blue(p);
        }
    }
    if (n == 0)
        return;
    auto mean = [n](int64_t sum) { return static_cast<unsigned>(sum / n); };
    switch (mode) {
    // Ten pixels with an alpha sum of 1275 give 1 - 1275 / 2550 = 0.5, half the light.
    case kHide:
        *luminosity = 1.0 - sa / (n * 255.0);
        break;
    case kReveal:
        *luminosity = sa / (n * 255.0);
        break;
    case kRevealTint:
        *luminosity = sa / (n * 255.0);
        *colour = nPixel::Make(mean(sa), mean(sr), mean(sg), mean(sb));
        break;
    case kTint: {
        *luminosity = 1.0;
        unsigned const a = mean(sa);
        // Lays the mean colour over white. Mean alpha 100 and red 40 give over 155, so alpha
        // becomes 255 and red 195; channels no greater than alpha stay within 255.
        unsigned const over = 255 - a;
        *colour = nPixel::Make(a + over, mean(sr) + over, mean(sg) + over, mean(sb) + over);
        break;
    }
    default:
        break;
    }
}

void cRenderLensFlare::Render(RGBABlock* dst, nField::eFieldPosition field)
{
    // An order outside the enumeration draws nothing.
    if (mOrder < kListOrder || mOrder > kLensToLight)
        return;
    std::vector<cFlare*> sequence;
    for (auto const& f : mFlares)
        sequence.push_back(f.get());
    // Elements at equal positions keep their list order here; for kLensToLight the reversal below
    // turns those ties round as well.
    if (mOrder == kLightToLens || mOrder == kLensToLight)
        std::stable_sort(sequence.begin(), sequence.end(),
                         [](cFlare const* a, cFlare const* b) { return Key(a) < Key(b); });
    if (mOrder == kReverseOrder || mOrder == kLensToLight)
        std::reverse(sequence.begin(), sequence.end());
    for (cFlare* f : sequence) {
        // The box must be set before PreRender, whose false result skips the element.
        f->ComputeBBox(f->Size(), mLight.x, mLight.y, mLens.x, mLens.y);
        if (f->PreRender(dst))
            f->Render(dst, field);
    }
}

} // namespace nFilterStack
