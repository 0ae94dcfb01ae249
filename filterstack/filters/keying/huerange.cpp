/*
 * Fills the weight table that hue bands are looked up in, and converts pixels between bytes and
 * hue, saturation and lightness, cutting fractions off rather than rounding on the way back.
 */
#include "filterstack/filters/keying/huerange.h"

#include "filterstack/colorchannelrange.h"
#include "raster/hsl.h"

namespace nFilterStack::nKeying {

namespace {

constexpr double kByte = 0.00392156862745098;

unsigned ToByte(double v)
{
    double const t = v * 255.0;
    // The negated test also sends NaN to 0, which a plain t <= 0.0 would let through; v = 0.5
    // gives 127.5 and so 127.
    return !(t > 0.0) ? 0u : t >= 255.0 ? 255u : unsigned(t);
}

} // namespace

void HueWeightTable(cColorChannelRange const& range, bool invert, int* table)
{
    range.RenderHueLUT(table);
    if (invert)
        for (int i = 0; i < 360; ++i)
            table[i] = 359 - table[i];
}

unsigned char const* GreyRoundTrip()
{
    // Filled once, on the first call; the language makes concurrent first callers wait until it is
    // done.
    static unsigned char const* const table = [] {
        static unsigned char t[256];
        for (unsigned v = 0; v < 256; ++v) {
            double h = 0.0, s, l, r, g, b;
            RGB_to_HSL(v * kByte, v * kByte, v * kByte, &h, &s, &l);
            HSL_to_RGB(h, s, l, &r, &g, &b);
            t[v] = static_cast<unsigned char>(ToByte(r));
        }
        return t;
    }();
    return table;
}

bool PixelToHSL(Pixel p, double* h, double* s, double* l)
{
    return RGB_to_HSL(nPixel::Red(p) * kByte, nPixel::Green(p) * kByte, nPixel::Blue(p) * kByte, h, s, l) == 0;
}

Pixel HSLToPixel(double h, double s, double l, unsigned a)
{
    double r, g, b;
    HSL_to_RGB(h, s, l, &r, &g, &b);
    return nPixel::Make(a, ToByte(r), ToByte(g), ToByte(b));
}

} // namespace nFilterStack::nKeying
