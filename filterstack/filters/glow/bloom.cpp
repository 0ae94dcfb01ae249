/*
 * Screens a blurred, tinted copy of a frame back over it, in place. Render first moves brightness
 * and saturation in dst, then shrinks dst into a work block and blurs that, so the glow comes from
 * the adjusted frame. The colour gains go on once, before or after the resize, and the context's
 * render block is scratch for the resized glow. Pixel loops are split into bands of rows.
 */
#include "filterstack/filters/glow/bloom.h"

#include "blend/blendingmodes.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/glow/bloompixel.h"
#include "filterstack/filters/glow/bloomrows.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/parameterdouble.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFBloom, "Bloom")

namespace {

struct cBloomDefault {
    int label;
    double value, low, high;
    bool percent;
};

// The order must match the arrays in the constructor and ResetAllValues, which pair with these
// rows by index. A parameter's second text is at label + 40, so 41610 goes with 41650.
constexpr cBloomDefault kBloomParameters[8] = {
    {41610, 0, -100, 100, true},  {41611, 0, -100, 100, true},   {41612, 10, 0, 200, false},
    {41613, 10, 0, 200, false},   {41614, 1, 0.5, 100, false},   {41615, 100, 0, 1000, true},
    {41616, 100, 0, 1000, true},  {41617, 100, 0, 1000, true},
};

// lut[i] = i moved by a percent of the full range, within 0 .. 255.
void OffsetTable(double percent, unsigned char lut[256])
{
    // Truncation goes toward zero: 10 and -10 percent give offsets of 25 and -25, and with 25
    // entry 240 stops at 255.
    int const offset = int(std::trunc(std::clamp(percent, -100.0, 100.0) * 2.55));
    for (int i = 0; i < 256; ++i)
        lut[i] = static_cast<unsigned char>(std::clamp(i + offset, 0, 255));
}

// A gain in percent as a factor of 256.
unsigned GainFactor(double percent)
{
    // 100 percent gives 256, which the later shift by 8 turns into no change; 50 gives 128. The
    // cap gives 2560, and 255 * 2560 still fits an unsigned.
    return unsigned(std::trunc(std::clamp(FiniteOr(percent, 100.0), 0.0, 1000.0) * 2.56));
}

template <class PixelJob>
void ForEachPixel(RGBABlock* block, PixelJob&& job)
{
    int const w = block->width;
    // Bands include their last row, hence last + 1 for the end, and the pointer arithmetic needs
    // rows that lie end to end without padding.
    ForParallelRows(block->height, [&](int first, int last) {
        Pixel* p = block->pixels + long(first) * w;
        Pixel* const end = block->pixels + long(last + 1) * w;
        for (; p < end; ++p)
            job(*p);
    });
}

void RGBLUTRun(Pixel* p, Pixel* end, unsigned char const* lut)
{
    for (; p < end; ++p)
        *p = nBloom::ThroughRGBTable(*p, lut);
}

void SaturationLUTRun(Pixel* p, Pixel* end, unsigned char const* lut)
{
    for (; p < end; ++p)
        *p = nBloom::ThroughSaturationTable(*p, lut);
}

template <class RunJob>
void ForEachRun(RGBABlock* block, RunJob&& job)
{
    int const w = block->width;
    ForParallelRows(block->height, [&](int first, int last) {
        job(block->pixels + long(first) * w, block->pixels + long(last + 1) * w);
    });
}

} // namespace

cFSFBloom::cFSFBloom(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Bloom"), true)
{
    cParameterBoundedDouble** const slots[8] = {&brightness, &saturation, &radiusX,  &radiusY,
                                                &reduction,  &redGain,    &greenGain, &blueGain};
    for (int i = 0; i < 8; ++i) {
        cBloomDefault const& d = kBloomParameters[i];
        *slots[i] = new cParameterBoundedDouble(this, FilterText(d.label), d.value, d.low, d.high, false, 0,
                                                cParameter::eDisplayDefault, FilterText(d.label + 40),
                                                d.percent ? FilterText(1050) : cWString(), 1.0);
        AddParameter(*slots[i]);
    }
}

void cFSFBloom::ResetAllValues()
{
    cFilter::ResetAllValues();
    cParameterBoundedDouble* const values[8] = {brightness, saturation, radiusX,  radiusY,
                                                reduction,  redGain,    greenGain, blueGain};
    for (int i = 0; i < 8; ++i)
        values[i]->Value(kBloomParameters[i].value);
}

void cFSFBloom::DoRGBLUT(RGBABlock* block, unsigned char const* lut)
{
    ForEachRun(block, [lut](Pixel* p, Pixel* end) { RGBLUTRun(p, end, lut); });
}

void cFSFBloom::DoSaturationLUT(RGBABlock* block, unsigned char const* lut)
{
    ForEachRun(block, [lut](Pixel* p, Pixel* end) { SaturationLUTRun(p, end, lut); });
}

void cFSFBloom::MultiplyClampColor(RGBABlock* block) const
{
    unsigned const kr = GainFactor(redGain->Value()), kg = GainFactor(greenGain->Value()),
                   kb = GainFactor(blueGain->Value());
    ForEachPixel(block, [=](Pixel& p) {
        unsigned const a = nPixel::Alpha(p);
        if (a == 0)
            return;
        // The limit keeps the colour valid as premultiplied: with alpha 100 and red 80, a gain of
        // 150 percent gives 120, stored as 100.
        p = nPixel::Make(a, std::min(a, (nPixel::Red(p) * kr) >> 8), std::min(a, (nPixel::Green(p) * kg) >> 8),
                         std::min(a, (nPixel::Blue(p) * kb) >> 8));
    });
}

void cFSFBloom::Render(RGBABlock* dst, cRenderContext const& context)
{
    if (!dst || !dst->pixels || dst->width <= 0 || dst->height <= 0)
        return;
    int const w = dst->width, h = dst->height;
    // Scratch must match dst, because the enlarging and the final blend both walk its rows by
    // dst's size.
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || !scratch->pixels || scratch->width != w || scratch->height != h)
        return;
    // The glow image is at least one pixel each way, whatever the reduction.
    double const f = std::clamp(FiniteOr(reduction->Value(), 1.0), 0.5, 100.0);
    // A 1920 x 1080 frame at reduction 4 gives 480 x 270; a reduction below 1 gives an image
    // larger than the frame.
    int const gw = std::max(1, int(w / f)), gh = std::max(1, int(h / f));
    RGBABlock* work = AllocBlockFast(gw, gh);
    if (!work)
        return;

    // Straight alpha, the two tables, premultiplied again: one pass over each pixel.
    double const b = FiniteOr(brightness->Value(), 0.0), s = FiniteOr(saturation->Value(), 0.0);
    unsigned char light[256], spread[256];
    OffsetTable(b, light);
    OffsetTable(s, spread);
    // A value of 0 passes no table, yet translucent pixels are still unmultiplied and
    // premultiplied again.
    ForEachRun(dst, [&](Pixel* p, Pixel* end) {
        nBloom::AdjustRun(p, end, b != 0 ? light : nullptr, s != 0 ? spread : nullptr);
    });

    nField::Blit(dst, nField::kFrame, work, nField::kFrame, 0, 0, gw, gh);
    double const rx = FiniteOr(radiusX->Value(), 10.0), ry = FiniteOr(radiusY->Value(), 10.0);
    // A zero radius on either axis skips the blur on both.
    if (rx != 0 && ry != 0)
        GaussianBlurMode(rx, ry / SafeAspect(context.pixelAspect), work, 1);
    // Picks where the gains go: on work if it is narrower than the frame, otherwise on scratch
    // after the resize.
    bool const reduced = gw < w;
    if (reduced) {
        MultiplyClampColor(work);
        // Enlarged and screened a row at a time; the whole-frame steps below
        // only if its column plan cannot be had.
        if (nBloom::ScreenEnlarged(work, dst, scratch, nBloom::FastestRows())) {
            rgbablock_free(work);
            return;
        }
    }
    // A failed ScreenEnlarged leaves dst unchanged, so this route can start from work, which
    // already carries the gains.
    nField::Blit(work, nField::kFrame, scratch, nField::kFrame, 0, 0, w, h);
    if (!reduced)
        MultiplyClampColor(scratch);
    ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y)
            Blend(scratch->pixels + long(y) * w, dst->pixels + long(y) * w, w, kBlendingScreen);
    });
    rgbablock_free(work);
}

} // namespace nFilterStack
