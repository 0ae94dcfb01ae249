/*
 * Paints the picker's colour areas and slider ramps into blocks the caller supplies, and converts
 * between an edited colour and its slider or marker position. DrawPickerArea and
 * PickerSliderPosition must agree on direction: where one reads the slider backwards, the other
 * returns 255 minus the channel. Hue ramps share HueBands, which hands each step's colour to a
 * callback that fills a row or a single pixel. Horizontal ramps are computed in row 0 and then
 * copied down. Unusable blocks are skipped, so callers may pass null.
 */
#include "colour/pickerimages.h"

#include "colour/colourhsl.h"
#include "raster/hsl.h"
#include "raster/rgbablock.h"

#include <algorithm>

namespace {

bool Usable(RGBABlock const* b)
{
    return b && b->pixels && b->width > 0 && b->height > 0;
}

Pixel Opaque(int r, int g, int b)
{
    return nPixel::Make(255, unsigned(r), unsigned(g), unsigned(b));
}

// Rounds to the nearest byte: 0.5 gives int(127.5 + 0.5) = 128. Just the upper end is clamped, so
// c must not be negative.
int Byte(double c)
{
    return std::min(int(c * 255 + 0.5), 255);
}

Pixel FromHSL(double h, double s, double l)
{
    double r = 0, g = 0, b = 0;
    HSL_to_RGB(h, s, l, &r, &g, &b);
    return Opaque(Byte(r), Byte(g), Byte(b));
}

void FillRow(RGBABlock* b, int y, Pixel p)
{
    std::fill_n(b->pixels + std::size_t(y) * std::size_t(b->width), b->width, p);
}

// Row 0 copied into the rows below it.
void CopyFirstRow(RGBABlock* b)
{
    for (int y = 1; y < b->height; ++y)
        std::copy_n(b->pixels, b->width, b->pixels + std::size_t(y) * std::size_t(b->width));
}

// Six bands of n steps (red, yellow, green, cyan, blue, magenta), each step a
// colour; the falling channel starts at 255 on each band's first step.
template <class Put> void HueBands(double bandSize, int steps, Put put)
{
    // A step k stays below bandSize, so k * s stays below 256 and fits a byte.
    double const s = 256 / bandSize;
    int at = 0;
    int top = 0;
    auto rise = [&](int k) { return int(k * s); };
    auto fall = [&](int k) { return k == 0 ? 255 : int((bandSize - k) * s); };
    for (int band = 0; band < 6; ++band)
        for (int k = 0; k < steps; ++k, ++at) {
            switch (band) {
            case 0:
                put(at, 255, rise(k), 0);
                // Remembers the highest value the rise reaches, which later bands use as their
                // full channel. With 16 steps s is 16 and top ends at 15 * 16 = 240, so green
                // enters the yellow band at the level where the red band left it.
                top = rise(k);
                break;
            case 1: put(at, fall(k), top, 0); break;
            case 2: put(at, 0, top, rise(k)); break;
            case 3: put(at, 0, fall(k), top); break;
            case 4: put(at, rise(k), 0, top); break;
            default: put(at, top, 0, fall(k)); break;
            }
        }
}

} // namespace

void CalcInterpolationPicker(RGBABlock* area, Pixel left, Pixel right, Pixel down)
{
    // Both divisors below, w - 1 and h - 1, would be zero for a size of 1.
    if (!Usable(area) || area->width < 2 || area->height < 2)
        return;
    int const w = area->width, h = area->height;
    unsigned const l[3] = {nPixel::Red(left), nPixel::Green(left), nPixel::Blue(left)};
    unsigned const r[3] = {nPixel::Red(right), nPixel::Green(right), nPixel::Blue(right)};
    unsigned const d[3] = {nPixel::Red(down), nPixel::Green(down), nPixel::Blue(down)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c[3];
            // The horizontal mix and the vertical part are each at most 255 but can add up to
            // more, hence the clamp when the pixel is made. In a row of 151 pixels, going from 0
            // to 255, x = 75 gives 255 * 75 / 150 = 127.
            for (int k = 0; k < 3; ++k)
                c[k] = int(unsigned(y) * d[k] / unsigned(h - 1) +
                           (r[k] * unsigned(x) + l[k] * unsigned(w - 1 - x)) / unsigned(w - 1));
            area->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                Opaque(std::min(c[0], 255), std::min(c[1], 255), std::min(c[2], 255));
        }
}

void DrawPickerArea(RGBABlock* area, int mode, int slider, sPickerHSL const& hsl, Pixel edited, int* markerX,
                    int* markerY)
{
    *markerX = *markerY = -10;
    if (!Usable(area))
        return;
    int const w = area->width, h = area->height;
    double const p = slider / 255.0;
    auto each = [&](auto colour) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                area->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = colour(x, y);
    };
    // A single row or column gets step 0 instead of a division by zero.
    double const yStep = h > 1 ? 1.0 / (h - 1) : 0, xStep = w > 1 ? 1.0 / (w - 1) : 0;
    // The RGB modes run the slider downwards: position 0 means the fixed channel is at 255.
    int const q = 255 - slider;
    switch (mode) {
    // Hue comes from the slider, saturation falls to the right and lightness falls downwards. The
    // marker inverts that: for L = 128 in 97 rows it is int(97 * (1 - 128 / 255.0) - 1) = 47. At S
    // or L of 255 it lands on -1, just outside the block.
    case 0:
        each([&](int x, int y) { return FromHSL(p, 1 - double(x) / w, 1 - y * yStep); });
        *markerX = int(w * (1 - hsl.S / 255.0) - 1);
        *markerY = int(h * (1 - hsl.L / 255.0) - 1);
        break;
    case 1:
        each([&](int x, int y) { return FromHSL(x * xStep, 1 - y * yStep, 1 - p); });
        *markerX = int(hsl.H / 359.0 * w - 1);
        *markerY = int(h * (1 - hsl.S / 255.0) - 1);
        break;
    case 2:
        each([&](int x, int y) { return FromHSL(x * xStep, p, 1 - y * yStep); });
        *markerX = int(hsl.H / 359.0 * w - 1);
        *markerY = int(h * (1 - hsl.L / 255.0) - 1);
        break;
    // Red grows with x, green with y, and blue is q in both left and right, so it stays constant
    // over the area.
    case 3:
        CalcInterpolationPicker(area, Opaque(0, 0, q), Opaque(255, 0, q), Opaque(0, 255, 0));
        *markerX = w * int(nPixel::Red(edited)) / 255;
        *markerY = h * int(nPixel::Green(edited)) / 255;
        break;
    case 4:
        CalcInterpolationPicker(area, Opaque(0, q, 0), Opaque(255, q, 0), Opaque(0, 0, 255));
        *markerX = w * int(nPixel::Red(edited)) / 255;
        *markerY = h * int(nPixel::Blue(edited)) / 255;
        break;
    case 5:
        CalcInterpolationPicker(area, Opaque(q, 0, 0), Opaque(q, 255, 0), Opaque(0, 0, 255));
        *markerX = w * int(nPixel::Green(edited)) / 255;
        *markerY = h * int(nPixel::Blue(edited)) / 255;
        break;
    default:
        break;
    }
}

void DrawPickerSliderRamp(RGBABlock* ramp, int mode)
{
    if (!Usable(ramp))
        return;
    int const h = ramp->height;
    if (mode == 0) {
        // Whole rows per band leave a remainder: 97 rows give 6 bands of 16, and the last row
        // keeps the red painted first. Below 6 rows b is 0 and the ramp stays red, which also
        // avoids dividing by a zero band size.
        int const b = h / 6;
        for (int y = 0; y < h; ++y)
            FillRow(ramp, y, Opaque(255, 0, 0));
        if (b > 0)
            HueBands(b, b, [&](int row, int r, int g, int bl) { FillRow(ramp, row, Opaque(r, g, bl)); });
        return;
    }
    if (mode < 1 || mode > 5)
        return;
    for (int y = 0; y < h; ++y) {
        // Row 0 is set apart because the formula gives 256 there. In 97 rows, row 1 gives 96 * 256
        // / 97 = 253 and the last row gives 2.
        int const v = y == 0 ? 255 : (h - y) * 256 / h;
        Pixel const c = mode <= 2 ? Opaque(v, v, v) : mode == 3 ? Opaque(0, 0, v) : mode == 4 ? Opaque(0, v, 0)
                                                                                               : Opaque(v, 0, 0);
        FillRow(ramp, y, c);
    }
}

int PickerSliderPosition(int mode, sPickerHSL const& hsl, Pixel edited, int current)
{
    switch (mode) {
    // Hue 0 to 359 maps to 0 to 254, as 359 * 255 / 360 is 254 in integers.
    case 0: return hsl.H * 255 / 360;
    case 1: return 255 - hsl.L;
    case 2: return hsl.S;
    case 3: return 255 - int(nPixel::Blue(edited));
    case 4: return 255 - int(nPixel::Green(edited));
    case 5: return 255 - int(nPixel::Red(edited));
    default: return current;
    }
}

void DrawHueSliderRamp(RGBABlock* ramp)
{
    if (!Usable(ramp))
        return;
    int const w = ramp->width;
    double const bw = w / 6.0;
    // A fractional band width is rounded up, so the bands can run past the block: 128 columns give
    // 21.33 per band, 22 steps and 132 calls. The x < w test drops the last four.
    int const steps = int(bw) + (bw > int(bw) ? 1 : 0); // columns while i < bw
    HueBands(bw, steps, [&](int x, int r, int g, int b) {
        if (x < w)
            ramp->pixels[x] = Opaque(r, g, b);
    });
    CopyFirstRow(ramp);
}

void DrawChannelSliderRamp(RGBABlock* ramp, int channel, sPickerHSL const& hsl, Pixel edited)
{
    if (!Usable(ramp))
        return;
    int const w = ramp->width;
    double const step = 256.0 / w;
    int const r = int(nPixel::Red(edited)), g = int(nPixel::Green(edited)), b = int(nPixel::Blue(edited));
    for (int x = 0; x < w; ++x) {
        // With 128 columns the step is 2, so the last column shows 254 and not 255.
        int const v = int(x * step);
        Pixel c = 0;
        switch (channel) {
        case 0: c = Opaque(v, g, b); break;
        case 1: c = Opaque(r, v, b); break;
        case 2: c = Opaque(r, g, v); break;
        case 3: c = FromHSL(hsl.H / 359.0, double(x) / w, hsl.L / 255.0); break;
        default: c = FromHSL(hsl.H / 359.0, hsl.S / 255.0, double(x) / w); break;
        }
        ramp->pixels[x] = c;
    }
    CopyFirstRow(ramp);
}
