#include "raster/gaussblur.h"

#include <cstdint>
#include <vector>

#include "raster/gausskernel.h"
#include "raster/gausspairs.h"
#include "raster/gaussweights.h"
#include "raster/rgbablock.h"

using namespace nGaussKernel;

namespace {

// Pixels of a column-pass strip: one cache line of the image.
constexpr int kStripPixels = 8;

// Each channel: trunc(float(acc) * (1 / float(sum))).
template <typename T>
void Normalise(std::uint8_t* dst, const T* acc, int n, float inv)
{
    for (int i = 0; i < n; ++i)
        dst[i] = static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(acc[i]) * inv));
}

template <typename K>
void BlurRows(const K& kernel, Pixel* pixels, int width, int first, int last, std::int64_t sum, int border)
{
    typedef typename K::Elem E;
    const int pad = kernel.Pad();
    const int count = RoundUp(4 * width, K::kBlock);
    std::vector<E> buffer(std::size_t(8) * pad + count, E(0));
    std::vector<typename K::Acc> out(count);
    const float inv = 1.0f / static_cast<float>(sum);
    E* line = buffer.data() + std::size_t(4) * pad;
    for (int y = first; y <= last; ++y) {
        std::uint8_t* row = reinterpret_cast<std::uint8_t*>(pixels + std::size_t(y) * width);
        for (int i = 0; i < 4 * width; ++i)
            line[i] = E(row[i]);
        PadLine(line, width, pad, 4, border);
        kernel.Convolve(out.data(), line, count, 4);
        Normalise(row, out.data(), 4 * width, inv);
    }
}

template <typename K>
void BlurColumns(const K& kernel, Pixel* pixels, int width, int height, int first, int last, std::int64_t sum,
                 int border)
{
    typedef typename K::Elem E;
    constexpr int stride = 4 * kStripPixels;
    static_assert(stride % K::kBlock == 0);
    const int pad = kernel.Pad();
    std::vector<E> buffer((std::size_t(height) + 2 * std::size_t(pad)) * stride, E(0));
    typename K::Acc out[stride];
    const float inv = 1.0f / static_cast<float>(sum);
    E* strip = buffer.data() + std::size_t(pad) * stride;
    for (int x0 = first; x0 <= last; x0 += kStripPixels) {
        const int n = 4 * (last - x0 + 1 < kStripPixels ? last - x0 + 1 : kStripPixels);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = reinterpret_cast<const std::uint8_t*>(pixels + std::size_t(y) * width + x0);
            E* s = strip + std::size_t(y) * stride;
            for (int i = 0; i < n; ++i)
                s[i] = E(src[i]);
            for (int i = n; i < stride; ++i)
                s[i] = E(0);
        }
        PadLine(strip, height, pad, stride, border);
        for (int y = 0; y < height; ++y) {
            kernel.Convolve(out, strip + std::size_t(y) * stride, stride, stride);
            Normalise(reinterpret_cast<std::uint8_t*>(pixels + std::size_t(y) * width + x0), out, n, inv);
        }
    }
}

} // namespace

cFastGauss2::cFastGauss2(RGBABlock* block, double rx, double ry, eBorderMode border)
    : mBlock(block), mRadiusX(0), mRadiusY(0), mBorder(border)
{
    if (!block || !block->pixels || block->width < 1 || block->height < 1)
        return;
    mRadiusX = ClampGaussRadius(rx, block->width);
    mRadiusY = ClampGaussRadius(ry, block->height);
    Apply();
}

cFastGauss2::~cFastGauss2()
{
    delete[] mTableX;
    delete[] mTableY;
}

void cFastGauss2::Apply()
{
    if (!mBlock || !mBlock->pixels)
        return;
    if (mRadiusX != 0) {
        mPass = 0;
        CreateTableX();
        if (mTableX)
            RunMulti(0, mBlock->height - 1);
    }
    if (mRadiusY != 0) {
        mPass = 1;
        CreateTableY();
        if (mTableY)
            RunMulti(0, mBlock->width - 1);
    }
}

void cFastGauss2::Run(int first, int last)
{
    if (mPass == 0)
        RenderX(first, last);
    else
        RenderY(first, last);
}

void cFastGauss2::CreateTableX()
{
    delete[] mTableX;
    mTableX = CreateGaussTable(mRadiusX, &mTapsX, &mSumX);
}

void cFastGauss2::CreateTableY()
{
    delete[] mTableY;
    mTableY = CreateGaussTable(mRadiusY, &mTapsY, &mSumY);
}

void cFastGauss2::GaussLine(cCol* out, const Pixel* line, const unsigned short* weights, int taps,
                            int length) const
{
    if (length < 1 || taps < 1)
        return;
    const int pad = taps - 1;
    const int count = RoundUp(4 * length, kBlock<double>);
    std::vector<double> buffer(std::size_t(8) * pad + count, 0.0);
    std::vector<double> acc(count);
    const cDoubleKernel kernel(weights, taps);
    double* c = buffer.data() + std::size_t(4) * pad;
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(line);
    for (int i = 0; i < 4 * length; ++i)
        c[i] = bytes[i];
    PadLine(c, length, pad, 4, mBorder);
    kernel.Convolve(acc.data(), c, count, 4);
    for (int x = 0; x < length; ++x) {
        out[x].a = static_cast<std::int64_t>(acc[4 * x]);
        out[x].r = static_cast<std::int64_t>(acc[4 * x + 1]);
        out[x].g = static_cast<std::int64_t>(acc[4 * x + 2]);
        out[x].b = static_cast<std::int64_t>(acc[4 * x + 3]);
    }
}

void cFastGauss2::RenderX(int first, int last)
{
    if (!mBlock || !mBlock->pixels)
        return;
    first = first > 0 ? first : 0;
    last = last < mBlock->height - 1 ? last : mBlock->height - 1;
    if (first > last || !mTableX)
        return;
    if (cPairKernel::Fits(mSumX))
        BlurRows(cPairKernel(mTableX, mTapsX), mBlock->pixels, mBlock->width, first, last, mSumX, mBorder);
    else
        BlurRows(cDoubleKernel(mTableX, mTapsX), mBlock->pixels, mBlock->width, first, last, mSumX, mBorder);
}

void cFastGauss2::RenderY(int first, int last)
{
    if (!mBlock || !mBlock->pixels)
        return;
    first = first > 0 ? first : 0;
    last = last < mBlock->width - 1 ? last : mBlock->width - 1;
    if (first > last || !mTableY)
        return;
    if (cPairKernel::Fits(mSumY))
        BlurColumns(cPairKernel(mTableY, mTapsY), mBlock->pixels, mBlock->width, mBlock->height, first, last, mSumY,
                    mBorder);
    else
        BlurColumns(cDoubleKernel(mTableY, mTapsY), mBlock->pixels, mBlock->width, mBlock->height, first, last,
                    mSumY, mBorder);
}

void GaussianBlurMode(double rx, double ry, RGBABlock* block, int mode)
{
    cFastGauss2 blur(block, rx, ry, mode != 0 ? cFastGauss2::kBorderExtend : cFastGauss2::kBorderZero);
}

void GaussianBlur(double rx, double ry, RGBABlock* block)
{
    GaussianBlurMode(rx, ry, block, 1);
}
