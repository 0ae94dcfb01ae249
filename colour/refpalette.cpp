// The colours of the default palettes: four blocks of 16 rows of 16 cases.
#include "colour/palette.h"

#include <algorithm>
#include <cmath>

// Palette p (0 to 3) starts at entry p * 256, and its rows of 16 follow one another. The extra
// last entry, 1024, belongs to no block and holds opaque red.
Pixel RefPalette[1025];

namespace {

struct cRGB {
    double r, g, b;
};

// Clamps each channel, so a caller may pass a value just outside 0 to 255 without it wrapping in
// the unsigned cast.
Pixel Opaque(int r, int g, int b)
{
    return nPixel::Make(255, unsigned(std::clamp(r, 0, 255)), unsigned(std::clamp(g, 0, 255)),
                        unsigned(std::clamp(b, 0, 255)));
}

// Rounds to nearest, halves away from zero: 191.25 gives 191, 127.5 gives 128.
Pixel Opaque(cRGB c)
{
    return Opaque(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
}

// t is not clamped: 0 gives a, 1 gives b, and a value outside that range runs past the ends.
cRGB Mix(cRGB a, cRGB b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

cRGB Of(Pixel p)
{
    return {double(nPixel::Red(p)), double(nPixel::Green(p)), double(nPixel::Blue(p))};
}

// palette counts from 0, so Row(2, n) lies in what the comments in Build call palette 3. Rows are
// contiguous, and a loop may run on from one into the next.
Pixel* Row(int palette, int row)
{
    return RefPalette + palette * 256 + row * 16;
}

void Literal(int palette, int row, unsigned const (&rgb)[16])
{
    for (int i = 0; i < 16; ++i)
        Row(palette, row)[i] = Opaque(int(rgb[i] >> 16), int(rgb[i] >> 8 & 0xff), int(rgb[i] & 0xff));
}

// Both tables have one double-width step at their dark or bright end: kUp goes from 0 straight to
// 0x3f, kDown from 0xff to 0xbf.
constexpr int kUp[8] = {0x00, 0x3f, 0x5f, 0x7f, 0x9f, 0xbf, 0xdf, 0xff};
constexpr int kDown[8] = {0xff, 0xbf, 0x9f, 0x7f, 0x5f, 0x3f, 0x1f, 0x00};

// Two 8-case hue ramps: from the start colour one channel rises, then another falls.
void HueRow(Pixel* out, cRGB start, int rising, int falling, double scale)
{
    double c[3] = {start.r, start.g, start.b};
    for (int i = 0; i < 8; ++i) {
        c[rising] = kUp[i];
        out[i] = Opaque(cRGB{c[0] * scale, c[1] * scale, c[2] * scale});
    }
    // c keeps the risen channel at 255 from the first loop. With start red, rising 1 and falling
    // 0, case 7 is yellow, case 8 is yellow again because kDown starts at 0xff, and case 15 is
    // green.
    for (int i = 0; i < 8; ++i) {
        c[falling] = kDown[i];
        out[8 + i] = Opaque(cRGB{c[0] * scale, c[1] * scale, c[2] * scale});
    }
}

// Three colours over 16 cases: the first eight from a to b, the last eight from b to c,
// each half through its own middle colour.
void Ramp3(Pixel* out, cRGB a, cRGB mid1, cRGB b, cRGB mid2, cRGB c)
{
    for (int i = 0; i < 8; ++i) {
        // t runs from 0 to 2 in steps of 2/7, so the middle colour is passed between cases 3 and 4
        // and never hit exactly. Colour b appears twice, in cases 7 and 8.
        double const t = i / 7.0 * 2;
        out[i] = Opaque(t <= 1 ? Mix(a, mid1, t) : Mix(mid1, b, t - 1));
        out[8 + i] = Opaque(t <= 1 ? Mix(b, mid2, t) : Mix(mid2, c, t - 1));
    }
}

// The order of the blocks matters: palette 3 copies rows of palette 1, palette 4 is computed from
// palette 3, and palette 2 comes last because it copies rows of palette 4.
void Build()
{
    // Palette 1: hue ramps, then tints and shades of the six primaries.
    cRGB const red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // Each row ends on the hue the next one starts with, so three rows close the circle from red
    // through green and blue back to red.
    HueRow(Row(0, 0), red, 1, 0, 1.0);
    HueRow(Row(0, 1), green, 2, 1, 1.0);
    HueRow(Row(0, 2), blue, 0, 2, 1.0);
    HueRow(Row(0, 3), red, 1, 0, 0.75);
    HueRow(Row(0, 4), green, 2, 1, 0.75);
    HueRow(Row(0, 5), blue, 0, 2, 0.75);
    static int const kFull[8] = {240, 187, 161, 135, 108, 82, 56, 30};
    static int const kEmpty[8] = {220, 191, 159, 127, 95, 63, 31, 0};
    static int const kBases[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 16; ++i) {
            int c[3];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = kBases[k][ch] ? (i < 8 ? 255 : kFull[i - 8]) : (i < 8 ? kEmpty[i] : 0);
            Row(0, 6 + k)[i] = Opaque(c[0], c[1], c[2]);
        }
    Ramp3(Row(0, 12), {255, 255, 0}, {128, 128, 128}, {0, 0, 255}, {0, 128, 128}, {0, 255, 0});
    static unsigned const kBrown[16] = {0xdcbea0, 0xc6aa8e, 0xbba085, 0xb1967c, 0xa68c73, 0x9c826a,
                                        0x917861, 0x876f59, 0x7c6550, 0x725b47, 0x67513e, 0x5d4735,
                                        0x523d2c, 0x483323, 0x3d291a, 0x332012};
    Literal(0, 13, kBrown);
    // Fills rows 14 and 15 in one run: 255, then 239 down to 7 in steps of 8, then 0.
    for (int i = 0; i < 32; ++i) {
        int const v = i == 0 ? 255 : i == 31 ? 0 : 239 - 8 * (i - 1);
        Row(0, 14)[i] = Opaque(v, v, v);
    }

    // Palette 3: palette 1's hue rows spread over 16 rows, the rows between them mixed.
    static int const kAt[6] = {0, 3, 7, 11, 13, 15};
    for (int k = 0; k < 6; ++k)
        std::copy_n(Row(0, k), 16, Row(2, kAt[k]));
    for (int k = 0; k < 5; ++k)
        for (int row = kAt[k] + 1; row < kAt[k + 1]; ++row) {
            // Row 5 lies between the anchors 3 and 7, so t is 2/4. The anchors must all be in
            // place before this loop reads them.
            double const t = double(row - kAt[k]) / double(kAt[k + 1] - kAt[k]);
            for (int i = 0; i < 16; ++i)
                Row(2, row)[i] = Opaque(Mix(Of(Row(2, kAt[k])[i]), Of(Row(2, kAt[k + 1])[i]), t));
        }
    static unsigned const kThreeOne[16] = {0xbf3f00, 0xbf6f07, 0xbf870f, 0xbf9f17, 0xbfb71f, 0xbfcf27,
                                           0xbfe72f, 0xbfff3f, 0xbfff3f, 0x8ff73f, 0x77ef3f, 0x5fe73f,
                                           0x47df3f, 0x2fd73f, 0x17cf3f, 0x00bf3f};
    // Replaces the mixed row 1, and must precede palette 4, which takes its own row 1 from it.
    Literal(2, 1, kThreeOne);

    // Palette 4: palette 3 in light tones.
    for (int i = 0; i < 256; ++i) {
        cRGB const c = Of(RefPalette[512 + i]);
        // Maps 0 to 125 and 255 to 255, so no channel is darker than 125.
        RefPalette[768 + i] = Opaque(cRGB{125 + c.r * 130 / 255, 125 + c.g * 130 / 255, 125 + c.b * 130 / 255});
    }
    static unsigned const kFourZero[16] = {0xff7d7d, 0xff9d7d, 0xffad7d, 0xffbd7d, 0xffcd7d, 0xffde7d,
                                           0xffee7d, 0xffff7d, 0xffff7d, 0xdeff7d, 0xcdff7d, 0xbdff7d,
                                           0xadff7d, 0x9dff7d, 0x8dff7d, 0x7dff7d};
    Literal(3, 0, kFourZero);

    // Palette 2: fourteen ramps from a pale tint to a deep tone, palette 4's light
    // hue rows, and a row of tones.
    static cRGB const kHues[14] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {128, 255, 0}, {0, 255, 0},
                                   {0, 255, 128}, {0, 255, 255}, {0, 128, 255}, {0, 0, 255},   {128, 0, 255},
                                   {255, 0, 255}, {255, 0, 128}, {160, 82, 45}, {128, 128, 128}};
    cRGB const white{255, 255, 255};
    for (int k = 0; k < 14; ++k) {
        cRGB const pale = Mix(kHues[k], white, 0.8);
        cRGB const deep = Mix(kHues[k], {0, 0, 0}, 0.55);
        // Two ramps share a row: k = 5 goes to row 2, cases 8 to 15. Red runs from (255,204,204)
        // to (115,0,0).
        for (int i = 0; i < 8; ++i)
            Row(1, k / 2)[(k % 2) * 8 + i] = Opaque(Mix(pale, deep, i / 7.0));
    }
    static int const kFromFour[8] = {0, 3, 5, 7, 9, 11, 13, 15};
    for (int k = 0; k < 8; ++k)
        std::copy_n(Row(3, kFromFour[k]), 16, Row(1, 7 + k));
    static unsigned const kTones[16] = {0xdcdcdc, 0xdcdc19, 0x19dcdc, 0x19dc19, 0xdc19dc, 0xdc1919,
                                        0x1919dc, 0x191919, 0xdcdcdc, 0xababab, 0x929292, 0x7a7a7a,
                                        0x616161, 0x494949, 0x313131, 0x191919};
    Literal(1, 15, kTones);

    RefPalette[1024] = Opaque(255, 0, 0);
}

// Fills the table during static initialisation, before main. An initialiser in another source file
// has no guaranteed order against it and may still read zeros.
struct cBuild {
    cBuild() { Build(); }
} const sgBuild;

} // namespace
