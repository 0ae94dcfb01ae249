/*
 * Runs three compiled texts over an image and writes the recomputed pixels to dst. All runs share
 * one environment, through which the size, position and colour go in and the new colour comes out.
 * Pixels are stored premultiplied, so each is divided by its alpha before the pixel text runs and
 * multiplied by the new alpha afterwards. The programs are freed on every way out.
 */
#include "filterstack/colorfactory.h"

#include "core/mbstring.h"
#include "core/pixel.h"
#include "filterstack/simpleexpression.h"
#include "raster/rgbablock.h"

#include <memory>

namespace nFilterStack {

namespace {

using namespace n666BAD57;
using nSimpleExpressionVLM::cEnvironment;
using nSimpleExpressionVLM::cProgram;

struct cProgramFree {
    void operator()(cProgram* p) const { fSimpleExpressionVLM::DeleteProgram(p); }
};
using tProgramPtr = std::unique_ptr<cProgram, cProgramFree>;

tProgramPtr CompileText(cWString const& text)
{
    cWString statement(text);
    // The compiler demands a semicolon after each assignment and skips extra ones, so the user may
    // leave out the last or write it.
    statement += L";";
    cMBString const bytes(statement);
    return tProgramPtr(fSimpleExpressionVLM::Compile(bytes.Chars(), nullptr));
}

// A value of 0 .. 1 to a byte: truncated, clamped (a NaN gives 0).
unsigned FactoryByte(double value)
{
    double const v = value * 255.0;
    // Written as a negated test so that a NaN, which fails every comparison, also lands here.
    if (!(v > 0))
        return 0;
    if (v >= 255.0)
        return 255;
    return unsigned(v);
}

unsigned FactoryPremultiplied(unsigned c, unsigned a)
{
    // Divides by 255 with rounding and without a division: c 200 and a 128 give t = 25728, then
    // (25728 + 100) >> 8 = 100.
    unsigned const t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

void RenderColorFactory(RGBABlock const* src, RGBABlock* dst, cWString const& imageText, cWString const& rowText,
                        cWString const& pixelText)
{
    tProgramPtr const image = CompileText(imageText);
    tProgramPtr const row = CompileText(rowText);
    tProgramPtr const pixel = CompileText(pixelText);
    if (!src || !dst || !src->pixels || !dst->pixels || src->width != dst->width || src->height != dst->height)
        return;
    int const w = src->width, h = src->height;
    cEnvironment env;
    env.Variable('W', double(w));
    env.Variable('H', double(h));
    fSimpleExpressionVLM::Run(image.get(), &env);
    for (int y = 0; y < h; ++y) {
        env.Variable('Y', double(y));
        fSimpleExpressionVLM::Run(row.get(), &env);
        Pixel const* in = src->pixels + long(y) * w;
        Pixel* out = dst->pixels + long(y) * w;
        for (int x = 0; x < w; ++x) {
            // Copied before out[x] is written, so src and dst may be the same block.
            Pixel const p = in[x];
            unsigned const a = nPixel::Alpha(p);
            unsigned r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 255) {
                // Red 64 under alpha 128 becomes 64 * 255 / 128 = 127. A colour above its alpha
                // would pass 255, and the mask keeps its low byte.
                r = (r * 255 / a) & 0xFFu;
                g = (g * 255 / a) & 0xFFu;
                b = (b * 255 / a) & 0xFFu;
            }
            // Set again for each pixel, so what the image or row text stored in X, R, G, B or A
            // does not reach the pixel text.
            env.Variable('X', double(x));
            env.Variable('R', r / 255.0);
            env.Variable('G', g / 255.0);
            env.Variable('B', b / 255.0);
            env.Variable('A', a / 255.0);
            fSimpleExpressionVLM::Run(pixel.get(), &env);
            unsigned const na = FactoryByte(env.Variable('A'));
            r = FactoryByte(env.Variable('R'));
            g = FactoryByte(env.Variable('G'));
            b = FactoryByte(env.Variable('B'));
            if (na == 0)
                out[x] = 0;
            else if (na == 255)
                out[x] = nPixel::Make(255, r, g, b);
            else
                out[x] = nPixel::Make(na, FactoryPremultiplied(r, na), FactoryPremultiplied(g, na), FactoryPremultiplied(b, na));
        }
    }
}

} // namespace nFilterStack
