/*
 * Recolours a premultiplied image pixel by pixel into a second image of the same size. Each entry
 * point fills a Job on its stack and passes it to Run, which checks the images and shares out the
 * rows. A slice then undoes the premultiplication, picks the new colour and premultiplies it again
 * with the old alpha. Slices only read the Job and write their own rows, so they need no locking.
 */
#include "tools/custombrush/stampcolour.h"

#include "core/runmultiproc.h"
#include "raster/hsl.h"
#include "raster/rgbablock.h"

#include <algorithm>

namespace {

struct Rgb {
    int r, g, b;
};

// The straight colour of a premultiplied pixel of alpha a (0 < a < 255),
// clamped: damaged images may hold channels above their alpha.
inline Rgb Straight(Pixel p, unsigned a)
{
    const unsigned r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
    if (a == 255)
        return {int(r), int(g), int(b)};
    return {int(std::min(255u, r * 255 / a)), int(std::min(255u, g * 255 / a)), int(std::min(255u, b * 255 / a))};
}

inline unsigned Premul(int c, unsigned a)
{
    // Rounded c * a / 255 without a division: 200 at alpha 128 gives 25728, then (25728 + 100) >>
    // 8 = 100.
    const unsigned t = unsigned(c) * a + 128;
    return (t + (t >> 8)) >> 8;
}

inline Pixel Pack(Rgb c, unsigned a)
{
    if (a == 255)
        return nPixel::Make(a, unsigned(c.r), unsigned(c.g), unsigned(c.b));
    return nPixel::Make(a, Premul(c.r, a), Premul(c.g, a), Premul(c.b, a));
}

inline int Clamp8(int v)
{
    return std::clamp(v, 0, 255);
}

struct Job {
    const RGBABlock* src;
    RGBABlock* dst;
    Rgb a, b;           // two colours
    double hue, sat;    // hue: the pen's hue and saturation
    bool hueMode;
};

inline Pixel TwoColours(Pixel p, const Job& j)
{
    const unsigned alpha = nPixel::Alpha(p);
    if (alpha == 0)
        return 0;
    const Rgb c = Straight(p, alpha);
    const int v = (c.r + 2 * c.g + c.b) >> 2;
    auto mix = [v](int a, int b) {
        // Signed form of the same rounded division, as a - b may be negative. With a = 200, b =
        // 100 and v = 128, d is 12928 and the result 100 + 50 = 150; v = 0 gives exactly b and v =
        // 255 exactly a.
        const int d = (a - b) * v + 128;
        return Clamp8(b + ((d + (d >> 8)) >> 8));
    };
    return Pack({mix(j.a.r, j.b.r), mix(j.a.g, j.b.g), mix(j.a.b, j.b.b)}, alpha);
}

inline Pixel Hue(Pixel p, const Job& j)
{
    const unsigned alpha = nPixel::Alpha(p);
    if (alpha == 0)
        return 0;
    const Rgb c = Straight(p, alpha);
    double h = 0, s = 0, l = 0;
    RGB_to_HSL(c.r / 256.0, c.g / 256.0, c.b / 256.0, &h, &s, &l);
    double r = 0, g = 0, b = 0;
    // The pen's saturation is only a switch: zero drops the pixel's own saturation, any other
    // value leaves it alone.
    HSL_to_RGB(j.hue, j.sat != 0 ? s : 0.0, l, &r, &g, &b);
    return Pack({Clamp8(int(r * 255)), Clamp8(int(g * 255)), Clamp8(int(b * 255))}, alpha);
}

int Rows(void*, int first, int last, void* data)
{
    const Job& j = *static_cast<Job*>(data);
    const int w = j.src->width;
    for (int y = first; y <= last; ++y) {
        const Pixel* s = j.src->rows[y];
        Pixel* d = j.dst->rows[y];
        if (j.hueMode)
            for (int x = 0; x < w; ++x)
                d[x] = Hue(s[x], j);
        else
            for (int x = 0; x < w; ++x)
                d[x] = TwoColours(s[x], j);
    }
    return 0;
}

Rgb PenRgb(Pixel p)
{
    return {int(nPixel::Red(p)), int(nPixel::Green(p)), int(nPixel::Blue(p))};
}

void Run(Job& j)
{
    // Missing or differently sized images leave dst untouched, and the caller is not told.
    if (!j.src || !j.dst || !j.src->rows || !j.dst->rows || j.src->width != j.dst->width ||
        j.src->height != j.dst->height || j.src->height < 1)
        return;
    RunMultiProc(Rows, 0, j.src->height - 1, &j);
}

} // namespace

void StampTwoColours(const RGBABlock* src, RGBABlock* dst, Pixel a, Pixel b)
{
    Job j{src, dst, PenRgb(a), PenRgb(b), 0, 0, false};
    Run(j);
}

void StampHue(const RGBABlock* src, RGBABlock* dst, Pixel a)
{
    Job j{src, dst, {}, {}, 0, 0, true};
    const Rgb pen = PenRgb(a);
    double l = 0;
    RGB_to_HSL(pen.r / 256.0, pen.g / 256.0, pen.b / 256.0, &j.hue, &j.sat, &l);
    Run(j);
}
