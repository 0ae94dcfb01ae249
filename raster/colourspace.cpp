/*
 * Converts rows of pixels to and from video bytes and between straight and premultiplied alpha,
 * one pixel or pixel pair at a time. The RGBATo and YUVTo calls wrap the slow_ loops and add the
 * alpha handling; the loops share the 12-bit integer formulas at the top. No state is kept between
 * calls.
 */
#include "raster/colourspace.h"
#include "raster/unmultiply.h"

namespace {

// 67584 is 16 · 4096 plus 2048 for rounding: black gives 16, and white gives (3516 · 255 + 67584)
// >> 12 = 235.
inline int LumaY(int r, int g, int b) { return (1051 * r + 2064 * g + 401 * b + 67584) >> 12; }
// 526336 is 128 · 4096 + 2048, so greys give 128 and pure blue reaches 240.
inline int ChromaB(int r, int g, int b) { return (-607 * r - 1191 * g + 1799 * b + 526336) >> 12; }
inline int ChromaR(int r, int g, int b) { return (1799 * r - 1506 * g - 295 * b + 526336) >> 12; }

inline int R(Pixel p) { return int(nPixel::Red(p)); }
inline int G(Pixel p) { return int(nPixel::Green(p)); }
inline int B(Pixel p) { return int(nPixel::Blue(p)); }

inline unsigned Clamp255(int v) { return v < 0 ? 0u : v > 255 ? 255u : unsigned(v); }

inline Pixel DecodeOne(int y, int cb, int cr)
{
    // The constants fold in the offsets 16 and 128 and the rounding half, e.g. 834816 = 128 · 6538
    // - 2048. Bytes outside the video range can come in, hence the clamp: y = 255 with neutral
    // chroma comes to 278 and is cut to 255.
    const int yy = 4769 * y;
    const unsigned r = Clamp255((yy - 76304 + 6538 * cr - 834816) >> 12);
    const unsigned g = Clamp255((yy - 1602 * cb - 3328 * cr + 556784) >> 12);
    const unsigned b = Clamp255((yy - 76304 + 8260 * cb - 1055232) >> 12);
    return nPixel::Make(255, r, g, b);
}

inline Pixel Premultiply(Pixel p)
{
    const unsigned a = nPixel::Alpha(p);
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    return nPixel::Make(a, div255(nPixel::Red(p) * a), div255(nPixel::Green(p) * a), div255(nPixel::Blue(p) * a));
}

} // namespace

void slow_encode_bgra_ycbcr8(unsigned char* dst, const Pixel* src, long n)
{
    for (long k = 0; k < n / 2; ++k) {
        const Pixel p0 = src[2 * k];
        const Pixel p1 = src[2 * k + 1];
        dst[4 * k] = (unsigned char)ChromaB(R(p0), G(p0), B(p0));
        dst[4 * k + 1] = (unsigned char)LumaY(R(p0), G(p0), B(p0));
        dst[4 * k + 2] = (unsigned char)ChromaR(R(p0), G(p0), B(p0));
        dst[4 * k + 3] = (unsigned char)LumaY(R(p1), G(p1), B(p1));
    }
}

void slow_decode_ycbcr8_bgra(Pixel* dst, const unsigned char* src, long n)
{
    for (long k = 0; k < n / 2; ++k) {
        const int cb = src[4 * k];
        const int cr = src[4 * k + 2];
        dst[2 * k] = DecodeOne(src[4 * k + 1], cb, cr);
        dst[2 * k + 1] = DecodeOne(src[4 * k + 3], cb, cr);
    }
}

void slow_encode_bgra_to_4444(unsigned char* dst, const Pixel* src, long n)
{
    for (long i = 0; i < n; ++i) {
        const Pixel p = src[i];
        dst[4 * i] = (unsigned char)ChromaB(R(p), G(p), B(p));
        dst[4 * i + 1] = (unsigned char)LumaY(R(p), G(p), B(p));
        dst[4 * i + 2] = (unsigned char)ChromaR(R(p), G(p), B(p));
        dst[4 * i + 3] = (unsigned char)nPixel::Alpha(p);
    }
}

void RGBAToYUV(const Pixel* src, unsigned char* yuv, int n)
{
    slow_encode_bgra_ycbcr8(yuv, src, n & ~1);
}

void RGBAToYUV(const Pixel* src, unsigned char* yuv, unsigned char* alpha, int n)
{
    const int even = n & ~1;
    slow_encode_bgra_ycbcr8(yuv, src, even);
    if (alpha)
        for (int i = 0; i < even; ++i)
            alpha[i] = (unsigned char)nPixel::Alpha(src[i]);
}

void RGBAToYUV444(const Pixel* src, unsigned char* dst, int n)
{
    slow_encode_bgra_to_4444(dst, src, n);
}

void YUVToRGBA(const unsigned char* yuv, const unsigned char* alpha, Pixel* dst, int n)
{
    slow_decode_ycbcr8_bgra(dst, yuv, n);
    if (!alpha)
        return;
    // The decoder leaves alpha at 255, so the low byte is cleared before the row's alpha goes in.
    // Colour is scaled after that, since Premultiply reads the alpha from the pixel itself.
    for (int i = 0; i < n; ++i)
        dst[i] = Premultiply((dst[i] & ~Pixel(0xff)) | alpha[i]);
}

void Swap_YUYV(unsigned char* buffer, int n)
{
    Swap_YUYV(buffer, buffer, n);
}

void Swap_YUYV(unsigned char* dst, const unsigned char* src, int n)
{
    for (int k = 0; k < n / 2; ++k) {
        // The four bytes are read before the first write, so dst may equal src; the one-buffer
        // form relies on this. Running the swap twice restores the row.
        const unsigned char b0 = src[4 * k], b1 = src[4 * k + 1], b2 = src[4 * k + 2], b3 = src[4 * k + 3];
        dst[4 * k] = b1;
        dst[4 * k + 1] = b0;
        dst[4 * k + 2] = b3;
        dst[4 * k + 3] = b2;
    }
}

using nUnmultiply::PremultiplyByte;
using nUnmultiply::UnmultiplyByte;

void PremultiplyRGBA(const Pixel* src, Pixel* dst, int n)
{
    for (int i = 0; i < n; ++i) {
        const Pixel p = src[i];
        // Alpha is the low byte and goes through unscaled.
        const unsigned a = p & 0xffu;
        dst[i] = a | PremultiplyByte((p >> 8) & 0xffu, a) << 8 | PremultiplyByte((p >> 16) & 0xffu, a) << 16 |
                 PremultiplyByte(p >> 24, a) << 24;
    }
}

void UnmultiplyRGBA(const Pixel* src, Pixel* dst, int n)
{
    for (int i = 0; i < n; ++i) {
        const Pixel p = src[i];
        const unsigned a = p & 0xffu;
        // One table entry, chosen by alpha, serves the three colour bytes of the pixel.
        const unsigned m = nUnmultiply::kTable.m[a];
        dst[i] = a | UnmultiplyByte((p >> 8) & 0xffu, m) << 8 | UnmultiplyByte((p >> 16) & 0xffu, m) << 16 |
                 UnmultiplyByte(p >> 24, m) << 24;
    }
}
