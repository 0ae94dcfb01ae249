#include "app/benchmarks.h"

#include "app/velmoralogo.h"
#include "blend/aerobrush.h"
#include "blend/blendingmodes.h"
#include "blend/perspectivewarp.h"
#include "blend/pixelmix.h"
#include "blend/rledecode.h"
#include "core/point2d.h"
#include "core/localstring.h"
#include "formats/deeppack.h"
#include "platform/screendraw.h"
#include "platform/services.h"
#include "project/himage.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"
#include "requester/drawhmenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kBenchPixels = sgBenchWidth * sgBenchHeight;

// Keeps the compiler from dropping or merging the timed work.
template <class T>
inline void BenchKeep(T const& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// The images of one benchmark, freed at the end; Ok() only when all were had.
class cBenchBlocks {
public:
    explicit cBenchBlocks(int count, int w = sgBenchWidth, int h = sgBenchHeight) : mCount(count)
    {
        for (int i = 0; i < mCount; ++i)
            mBlocks[i] = AllocBlock(w, h);
    }
    ~cBenchBlocks()
    {
        for (int i = 0; i < mCount; ++i)
            rgbablock_free(mBlocks[i]);
    }
    cBenchBlocks(cBenchBlocks const&) = delete;
    cBenchBlocks& operator=(cBenchBlocks const&) = delete;
    bool Ok() const
    {
        for (int i = 0; i < mCount; ++i)
            if (!mBlocks[i])
                return false;
        return true;
    }
    RGBABlock* operator[](int i) const { return mBlocks[i]; }

private:
    int mCount;
    RGBABlock* mBlocks[4] = {};
};

std::unique_ptr<unsigned char[]> BenchBuffer(std::size_t bytes)
{
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[bytes]);
}

void OutOfMemory(char* result)
{
    std::snprintf(result, kBenchResultSize, "%s", GetLocalString(1000));
}

void Seconds(char* result, double t)
{
    std::snprintf(result, kBenchResultSize, "%3fs", t);
}

// KB of the whole image copied passes times, truncated as the rates are counted.
double ImageKB(int passes)
{
    return double(std::int64_t(kBenchPixels) * passes / 1024);
}

Pixel RandomColour()
{
    const unsigned r = unsigned(std::rand()) & 255, g = unsigned(std::rand()) & 255, b = unsigned(std::rand()) & 255;
    return nPixel::Make(std::max(r, std::max(g, b)), r, g, b);
}

void LayerBlending(char* result, bool accelerated)
{
    cBenchBlocks b(4);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 123456);
    NoiseBlock(b[1], 56987);
    NoiseBlock(b[2], 236);
    const double t0 = fCurrentTime();
    for (int i = 0; i < 250; ++i) {
        if (accelerated)
            MixTripleDensity(b[0]->pixels, b[1]->pixels, b[2]->pixels, b[3]->pixels, sgBenchWidth, sgBenchHeight, 0,
                             0, 0, 0, 159);
        else
            cpu_MixTripleDensity(b[0]->pixels, b[1]->pixels, b[2]->pixels, b[3]->pixels, sgBenchWidth, sgBenchHeight,
                                 0, 0, 0, 0, 159);
        BenchKeep(b[3]->pixels[0]);
    }
    Seconds(result, fCurrentTime() - t0);
}

void RLEBlending(char* result, bool accelerated)
{
    cBenchBlocks b(2);
    const std::size_t size = std::size_t(kBenchPixels) * 5;
    auto packed = BenchBuffer(size);
    if (!b.Ok() || !packed)
        return OutOfMemory(result);
    NoiseBlock(b[0], 44569);
    NoiseBlock(b[1], 89653);
    const int bytes = DeepPack(b[1]->pixels, reinterpret_cast<signed char*>(packed.get()), kBenchPixels);
    const double t0 = fCurrentTime();
    for (int i = 0; i < 250; ++i) {
        if (accelerated)
            AeroDecompress(b[0]->pixels, packed.get(), std::size_t(bytes), kBenchPixels, 195);
        else
            CPUAeroDecompress(b[0]->pixels, packed.get(), std::size_t(bytes), kBenchPixels, 195);
        BenchKeep(b[0]->pixels[0]);
    }
    Seconds(result, fCurrentTime() - t0);
}

// The noise image with the logo laid over it, for the screen copies.
bool ScreenSource(RGBABlock* a)
{
    NoiseBlock(a, 12345);
    RGBABlock* logo = GetVelmoraLogo();
    if (!logo)
        return false;
    nField::Blend(logo, nField::kFrame, a, nField::kFrame, 0, 0, a->width, a->height, 255, 0);
    rgbablock_free(logo);
    return true;
}

// passes copies of the image to the screen in pieces of w x h.
void ScreenCopy(char* result, int passes, int w, int h)
{
    cBenchBlocks b(1);
    if (!b.Ok() || !ScreenSource(b[0]))
        return OutOfMemory(result);
    HScreen* screen = HImage.screen;
    const double t0 = fCurrentTime();
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < sgBenchHeight; y += h)
            for (int x = 0; x < sgBenchWidth; x += w)
                HClipBlockScreen(b[0], x, y, screen, x, y, w, h);
    Seconds(result, fCurrentTime() - t0);
    ReDrawAll();
}

// count copies between two heap buffers of size bytes.
bool HeapCopies(std::size_t size, int count, double* seconds)
{
    auto from = BenchBuffer(size), to = BenchBuffer(size);
    if (!from || !to)
        return false;
    std::memset(from.get(), 1, size);
    const double t0 = fCurrentTime();
    for (int i = 0; i < count; ++i) {
        std::memcpy(to.get(), from.get(), size);
        BenchKeep(to[0]);
    }
    *seconds = fCurrentTime() - t0;
    return true;
}

// Truncation by the usual conversion, and the quick rounding one of the
// program (the magic-number form, rounding to nearest).
int FastDouble2Int(double x)
{
    const double shifted = x + 6755399441055744.0;
    std::int32_t low;
    std::memcpy(&low, &shifted, sizeof low);
    return low;
}

void Double2IntLoop(char* result, bool fast)
{
    double x = 0, sum = 0;
    const double t0 = fCurrentTime();
    for (int i = 0; i < 100000000; ++i, x += 0.0036494893) {
        if (fast)
            sum += FastDouble2Int(x) + FastDouble2Int(x + 0.5);
        else
            sum += int(x) + int(x + 0.5);
    }
    const double t = fCurrentTime() - t0;
    BenchKeep(sum);
    Seconds(result, t);
}

void ByteMultiplyLoop(char* result, bool fast)
{
    cBenchBlocks b(2);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 12345);
    NoiseBlock(b[1], 12345);
    auto* a = reinterpret_cast<unsigned char const*>(b[0]->pixels);
    auto* d = reinterpret_cast<unsigned char*>(b[1]->pixels);
    const std::size_t bytes = std::size_t(kBenchPixels) * 4;
    const double t0 = fCurrentTime();
    for (int pass = 0; pass < 50; ++pass) {
        if (fast) {
            for (std::size_t i = 0; i < bytes; ++i) {
                const unsigned t = unsigned(d[i]) * a[i] + 128;
                d[i] = static_cast<unsigned char>((t + (t >> 8)) >> 8);
            }
        } else {
            for (std::size_t i = 0; i < bytes; ++i)
                d[i] = static_cast<unsigned char>(unsigned(d[i]) * a[i] / 255);
        }
        BenchKeep(d[0]);
    }
    const double t = fCurrentTime() - t0;
    std::snprintf(result, kBenchResultSize, "%.0f KPixel/s", ImageKB(50) / t);
}

} // namespace

void NoiseBlock(RGBABlock* block, int seed)
{
    if (!block || !block->pixels || block->width < 1 || block->height < 1)
        return;
    std::srand(unsigned(seed));
    Pixel* p = block->pixels;
    std::int64_t left = std::int64_t(block->width) * block->height;
    while (left > 0) {
        const int r = std::rand();
        std::int64_t run = (r & 7) <= left ? (std::rand() & 7) + 1 : left;
        run = std::min(run, left);
        if ((std::rand() & 1) == 0) {
            for (std::int64_t i = 0; i < run; ++i)
                p[i] = RandomColour();
        } else {
            const Pixel colour = (std::rand() & 1) == 0 ? RandomColour() : Pixel(0);
            std::fill(p, p + run, colour);
        }
        p += run;
        left -= run;
    }
}

void Bench_LayerBlendingCPU(char* result)
{
    LayerBlending(result, false);
}

void Bench_LayerBlendingMMX(char* result)
{
    LayerBlending(result, true);
}

void Bench_PixelBlendingCPU(char* result)
{
    cBenchBlocks b(2);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 44569);
    NoiseBlock(b[1], 89653);
    const double t0 = fCurrentTime();
    for (int i = 0; i < 250; ++i) {
        cpu_AeroBrushRect(b[1]->pixels, b[0]->pixels, sgBenchWidth, sgBenchHeight, 195, 0, 0);
        BenchKeep(b[1]->pixels[0]);
    }
    Seconds(result, fCurrentTime() - t0);
}

void Bench_PixelBlendingMMX(char* result)
{
    cBenchBlocks b(2);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 44569);
    NoiseBlock(b[1], 89653);
    b[1]->Fill(nPixel::Make(152, 152, 0, 12));
    const double t0 = fCurrentTime();
    for (int i = 0; i < 250; ++i) {
        AeroBrushRect(b[1]->pixels, b[0]->pixels, sgBenchWidth, sgBenchHeight, 195, 0, 0);
        BenchKeep(b[1]->pixels[0]);
    }
    Seconds(result, fCurrentTime() - t0);
}

void Bench_PixelCompress(char* result)
{
    cBenchBlocks b(1);
    auto packed = BenchBuffer(std::size_t(kBenchPixels) * 5);
    if (!b.Ok() || !packed)
        return OutOfMemory(result);
    NoiseBlock(b[0], 12345);
    if (RGBABlock* logo = GetVelmoraLogo()) {
        Zoombrush(logo, b[0]);
        rgbablock_free(logo);
    }
    auto* out = reinterpret_cast<signed char*>(packed.get());
    const double t0 = fCurrentTime();
    for (int i = 0; i < 250; ++i) {
        DeepPack(b[0]->pixels, out, kBenchPixels);
        BenchKeep(out[0]);
    }
    Seconds(result, fCurrentTime() - t0);
}

void Bench_PixelBlendingRLE_CPU(char* result)
{
    RLEBlending(result, false);
}

void Bench_PixelBlendingRLE_MMX(char* result)
{
    RLEBlending(result, true);
}

void Bench_GaussianBlur(char* result)
{
    cBenchBlocks b(1);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 12345);
    const double t0 = fCurrentTime();
    for (int i = 0; i < 5; ++i)
        GaussianBlur(15.0, 15.0, b[0]);
    Seconds(result, fCurrentTime() - t0);
}

void Bench_StretchImage(char* result)
{
    cBenchBlocks big(1);
    cBenchBlocks small(1, sgBenchWidth / 3 + 1, sgBenchHeight / 3 + 1);
    if (!big.Ok() || !small.Ok())
        return OutOfMemory(result);
    NoiseBlock(big[0], 12345);
    NoiseBlock(small[0], 12345);
    const double t0 = fCurrentTime();
    for (int i = 0; i < 20; ++i) {
        nField::BlitTrilinear(big[0], nField::kFrame, small[0], nField::kFrame);
        nField::BlitTrilinear(small[0], nField::kFrame, big[0], nField::kFrame);
    }
    Seconds(result, fCurrentTime() - t0);
}

void Bench_PersWrap(char* result)
{
    cBenchBlocks b(2);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 2895);
    NoiseBlock(b[1], 4566);
    const double W = sgBenchWidth, H = sgBenchHeight;
    const double t0 = fCurrentTime();
    for (int i = 0; i < 15; ++i) {
        cPerspectiveWrappingPixel warp(b[1], b[0], cPoint2D(i, i), cPoint2D(W - 2 * i, 0), cPoint2D(W - 5 * i, H),
                                       cPoint2D(0, H / 2), true, nField::kFrame, kBlendingBlend, 256, false);
    }
    Seconds(result, fCurrentTime() - t0);
}

void Bench_ScreenCopy(char* result)
{
    ScreenCopy(result, 50, sgBenchWidth, sgBenchHeight);
}

void Bench_ScreenCopyHorizontal(char* result)
{
    ScreenCopy(result, 50, sgBenchWidth, 1);
}

void Bench_ScreenCopyVertical(char* result)
{
    ScreenCopy(result, 25, 1, sgBenchHeight);
}

void Bench_MemCopyLargeStd(char* result)
{
    cBenchBlocks b(2);
    if (!b.Ok())
        return OutOfMemory(result);
    const std::size_t bytes = std::size_t(kBenchPixels) * 4;
    const double t0 = fCurrentTime();
    for (int i = 0; i < 200; ++i) {
        std::memcpy(b[0]->pixels, b[1]->pixels, bytes);
        BenchKeep(b[0]->pixels[0]);
    }
    const double t = fCurrentTime() - t0;
    std::snprintf(result, kBenchResultSize, "%.0f KB/s", ImageKB(200) * 4 / t);
}

void Bench_MemCopyMedium(char* result)
{
    double t = 0;
    if (!HeapCopies(131072, 3000, &t))
        return OutOfMemory(result);
    std::snprintf(result, kBenchResultSize, "%.0f KB/s", 384000 / t);
}

void Bench_MemCopySmall(char* result)
{
    double t = 0;
    if (!HeapCopies(8192, 48000, &t))
        return OutOfMemory(result);
    std::snprintf(result, kBenchResultSize, "%.0f KB/s", 384000 / t);
}

void Bench_MemCopyXSmall(char* result)
{
    double t = 0;
    if (!HeapCopies(8, 24576000, &t))
        return OutOfMemory(result);
    Seconds(result, t);
}

void Bench_MemcpyVertical(char* result)
{
    cBenchBlocks b(2);
    if (!b.Ok())
        return OutOfMemory(result);
    NoiseBlock(b[0], 12345);
    Pixel const* from = b[0]->pixels;
    Pixel* to = b[1]->pixels;
    const double t0 = fCurrentTime();
    for (int pass = 0; pass < 50; ++pass) {
        for (int x = 0; x < sgBenchWidth; ++x)
            for (int y = 0; y < sgBenchHeight; ++y)
                to[std::size_t(y) * sgBenchWidth + x] = from[std::size_t(y) * sgBenchWidth + x];
        BenchKeep(to[0]);
    }
    const double t = fCurrentTime() - t0;
    std::snprintf(result, kBenchResultSize, "%.0f KB/s", ImageKB(50) * 4 / t);
    ReDrawAll();
}

void Bench_FastSqrt(char* result)
{
    double fastSum = 0, floatSum = 0;
    double t0 = fCurrentTime();
    for (unsigned n = 0; n < 100000000u; ++n) {
        const int k = n < 2 ? 0 : (32 - __builtin_clz(n)) / 2;
        fastSum += double(((1u << k) + (n >> k)) >> 1);
    }
    const double fast = fCurrentTime() - t0;
    BenchKeep(fastSum);
    t0 = fCurrentTime();
    for (unsigned n = 0; n < 100000000u; ++n)
        floatSum += double(unsigned(std::sqrt(double(n))));
    const double slow = fCurrentTime() - t0;
    BenchKeep(floatSum);
    const double error = floatSum != 0 ? std::fabs((floatSum - fastSum) / floatSum * 100) : 0;
    std::snprintf(result, kBenchResultSize, "Fast %3fs, float %3fs, err %g%%", fast, slow, error);
}

void Bench_Double2Int(char* result)
{
    Double2IntLoop(result, false);
}

void Bench_FastDouble2Int(char* result)
{
    Double2IntLoop(result, true);
}

void Bench_ByteMultiply(char* result)
{
    ByteMultiplyLoop(result, false);
}

void Bench_FastByteMultiply(char* result)
{
    ByteMultiplyLoop(result, true);
}
