/*
 * Lays pixels over a two-coloured checkerboard by adding, to each pixel, the square's colour
 * scaled by what the pixel's alpha leaves uncovered. The plain compositors share one loop that
 * looks the scaled colour up by alpha and adds whole pixels, which needs premultiplied input. The
 * file and in-place variants scale per pixel and add byte by byte with a ceiling.
 */
#include "project/checkerboard.h"

#include "project/multiproject.h"

namespace {

// Rounding division by 255 of 0 <= t <= 65025.
constexpr unsigned D(unsigned t)
{
    // The second term corrects a shift by 8, which divides by 256, to a division by 255: 127 gives
    // 0, 128 gives 1 and 65025 gives 255.
    return (t + 128 + ((t + 128) >> 8)) >> 8;
}

// The colour scaled by the part an alpha leaves uncovered, all four bytes.
constexpr Pixel Scaled(Pixel colour, unsigned a)
{
    const unsigned rest = 255 - a;
    return nPixel::Make(D(nPixel::Alpha(colour) * rest), D(nPixel::Red(colour) * rest),
                        D(nPixel::Green(colour) * rest), D(nPixel::Blue(colour) * rest));
}

// One entry for each alpha, so the loop needs a lookup and an addition per pixel. Entry 0 is the
// full colour, entry 255 is 0.
struct ScaledTable {
    Pixel v[256];
    explicit ScaledTable(Pixel colour)
    {
        for (unsigned a = 0; a < 256; ++a)
            v[a] = Scaled(colour, a);
    }
};

// Premultiplied pixels never carry out of a byte, so one addition lays all four.
void DamierTables(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip, int x,
                  int y, Pixel first, Pixel second, int square)
{
    if (w < 1 || h < 1)
        return;
    // In one buffer both pointers must advance alike, or reading would drift away from writing.
    if (src == dst)
        srcSkip = dstSkip;
    const ScaledTable t1(first), t2(second);
    for (int row = 0; row < h; ++row) {
        // square must be a power of two, since it is used as a bit mask. yBit is 0 or square, and
        // adding it flips the tested bit on every other band of rows. With 16, x 20 picks the
        // second colour in row 0, but in row 16 the sum 36 has the bit clear and picks the first.
        const int yBit = (y + row) & square;
        for (int col = 0; col < w; ++col) {
            const Pixel p = *src++;
            const Pixel* table = ((x + col + yBit) & square) ? t2.v : t1.v;
            *dst++ = p + table[nPixel::Alpha(p)];
        }
        src += srcSkip;
        dst += dstSkip;
    }
}

// Keeps a sum inside its byte when a channel exceeds its alpha: red 200 at alpha 128 over a colour
// with red 255 gives 200 + 127, held at 255.
unsigned AddByte(unsigned a, unsigned b)
{
    const unsigned s = a + b;
    return s > 255 ? 255 : s;
}

} // namespace

void Alpha2DamierColor(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip, int x,
                       int y, Pixel first, Pixel second)
{
    DamierTables(src, dst, w, h, srcSkip, dstSkip, x, y, first, second, 16);
}

void Alpha2DamierColor44(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip,
                         int x, int y, Pixel first, Pixel second)
{
    DamierTables(src, dst, w, h, srcSkip, dstSkip, x, y, first, second, 8);
}

void Alpha2Damier(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip, int x,
                  int y)
{
    Pixel first = kDefaultBackground1, second = kDefaultBackground2;
    // Without a current project the default pair stays in use.
    if (cMultiProject* p = cMultiProject::Current()) {
        first = p->mBackground1;
        second = p->mBackground2;
    }
    Alpha2DamierColor(src, dst, w, h, srcSkip, dstSkip, x, y, first, second);
}

void Alpha2DamierColorFile(Pixel const* src, Pixel* dst, int w, int h, int srcSkip, int dstSkip,
                           int x, int y, Pixel first, Pixel second)
{
    if (w < 1 || h < 1)
        return;
    if (src == dst)
        srcSkip = dstSkip;
    for (int row = 0; row < h; ++row) {
        const int yBit = (y + row) & 16;
        for (int col = 0; col < w; ++col) {
            const Pixel p = *src++;
            const unsigned a = nPixel::Alpha(p);
            if (a < 5) {
                *dst++ = 0;
            } else if (a == 255) {
                *dst++ = p;
            } else {
                // Only alphas 5 to 254 get here. The scaled colour's own alpha is ignored, as the
                // result is made opaque.
                const Pixel c = Scaled(((x + col + yBit) & 16) ? second : first, a);
                *dst++ = nPixel::Make(255, AddByte(nPixel::Red(p), nPixel::Red(c)),
                                      AddByte(nPixel::Green(p), nPixel::Green(c)),
                                      AddByte(nPixel::Blue(p), nPixel::Blue(c)));
            }
        }
        src += srcSkip;
        dst += dstSkip;
    }
}

void BlendDamier88(Pixel* block, int w, int h, int rowLength, Pixel first, Pixel second)
{
    if (w < 1 || h < 1)
        return;
    for (int y = 0; y < h; ++y) {
        Pixel* row = block + static_cast<long>(y) * rowLength;
        const int yBit = y & 8;
        for (int x = 0; x < w; ++x) {
            // The choice is the reverse of the other compositors here: a set bit takes the first
            // colour.
            const Pixel colour = ((x + yBit) & 8) ? first : second;
            const Pixel p = row[x];
            if (nPixel::Alpha(p) == 255 || colour == 0)
                continue;
            // Alpha is composited too, so a translucent colour leaves a translucent result: alpha
            // 100 over a colour of alpha 128 gives 100 + 78 = 178.
            const Pixel c = Scaled(colour, nPixel::Alpha(p));
            row[x] = nPixel::Make(AddByte(nPixel::Alpha(p), nPixel::Alpha(c)),
                                  AddByte(nPixel::Red(p), nPixel::Red(c)),
                                  AddByte(nPixel::Green(p), nPixel::Green(c)),
                                  AddByte(nPixel::Blue(p), nPixel::Blue(c)));
        }
    }
}
