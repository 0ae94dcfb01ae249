#include "raster/gaussblurmask.h"

#include <cstdint>
#include <vector>

#include "raster/gausskernel.h"
#include "raster/gaussweights.h"
#include "raster/maskblock.h"

using namespace nGaussKernel;

namespace {

// Samples of a column-pass strip.
constexpr int kStrip = 16;

std::vector<double> Weights(const unsigned short* table, int taps)
{
    std::vector<double> w(std::size_t(taps) + 1, 0.0);
    for (int k = 0; k < taps; ++k)
        w[k] = table[k];
    return w;
}

// trunc(float(acc) * (1 / float(sum))).
void Normalise(std::uint16_t* dst, const double* acc, int n, float inv)
{
    for (int i = 0; i < n; ++i)
        dst[i] = static_cast<std::uint16_t>(static_cast<int>(static_cast<float>(acc[i]) * inv));
}

} // namespace

cFastGaussMask::cFastGaussMask(MaskBlock* mask, double rx, double ry, eBorderMode border)
    : mMask(mask), mRadiusX(0), mRadiusY(0), mBorder(border)
{
    if (!mask || !mask->samples || mask->width < 1 || mask->height < 1)
        return;
    mRadiusX = ClampGaussRadius(rx, mask->width);
    mRadiusY = ClampGaussRadius(ry, mask->height);
    mRectW = mask->width;
    mRectH = mask->height;
    Apply();
}

cFastGaussMask::~cFastGaussMask()
{
    delete[] mTableX;
    delete[] mTableY;
}

void cFastGaussMask::Apply()
{
    if (!mMask || !mMask->samples)
        return;
    if (mRadiusX != 0) {
        mPass = 0;
        CreateTableX();
        if (mTableX)
            RunMulti(mRectY, mRectY + mRectH - 1);
    }
    if (mRadiusY != 0) {
        mPass = 1;
        CreateTableY();
        if (mTableY)
            RunMulti(mRectX, mRectX + mRectW - 1);
    }
}

void cFastGaussMask::Run(int first, int last)
{
    if (mPass == 0)
        RenderX(first, last);
    else
        RenderY(first, last);
}

void cFastGaussMask::CreateTableX()
{
    delete[] mTableX;
    mTableX = CreateGaussTable(mRadiusX, &mTapsX, &mSumX);
}

void cFastGaussMask::CreateTableY()
{
    delete[] mTableY;
    mTableY = CreateGaussTable(mRadiusY, &mTapsY, &mSumY);
}

void cFastGaussMask::GaussLine(cCol* out, const unsigned short* line, const unsigned short* weights, int taps,
                               int length) const
{
    if (length < 1 || taps < 1)
        return;
    const int pad = taps - 1;
    const int count = RoundUp(length, kBlock<double>);
    std::vector<double> buffer(std::size_t(2) * pad + count, 0.0);
    std::vector<double> acc(count);
    const std::vector<double> w = Weights(weights, taps);
    double* c = buffer.data() + pad;
    for (int i = 0; i < length; ++i)
        c[i] = line[i];
    PadLine(c, length, pad, 1, mBorder);
    ConvolveSpan(acc.data(), c, count, 1, w.data(), taps);
    for (int x = 0; x < length; ++x)
        out[x].v = static_cast<std::uint64_t>(acc[x]);
}

void cFastGaussMask::RenderX(int first, int last)
{
    if (!mMask || !mMask->samples || !mTableX)
        return;
    first = first > 0 ? first : 0;
    last = last < mMask->height - 1 ? last : mMask->height - 1;
    if (first > last)
        return;
    const int width = mMask->width;
    const int pad = mTapsX - 1;
    const int count = RoundUp(width, kBlock<double>);
    std::vector<double> buffer(std::size_t(2) * pad + count, 0.0);
    std::vector<double> out(count);
    const std::vector<double> w = Weights(mTableX, mTapsX);
    const float inv = 1.0f / static_cast<float>(mSumX);
    double* line = buffer.data() + pad;
    for (int y = first; y <= last; ++y) {
        std::uint16_t* row = mMask->samples + std::size_t(y) * width;
        for (int i = 0; i < width; ++i)
            line[i] = row[i];
        PadLine(line, width, pad, 1, mBorder);
        ConvolveSpan(out.data(), line, count, 1, w.data(), mTapsX);
        Normalise(row, out.data(), width, inv);
    }
}

void cFastGaussMask::RenderY(int first, int last)
{
    if (!mMask || !mMask->samples || !mTableY)
        return;
    first = first > 0 ? first : 0;
    last = last < mMask->width - 1 ? last : mMask->width - 1;
    if (first > last)
        return;
    static_assert(kStrip % kBlock<double> == 0);
    const int width = mMask->width;
    const int height = mMask->height;
    const int pad = mTapsY - 1;
    std::vector<double> buffer((std::size_t(height) + 2 * std::size_t(pad)) * kStrip, 0.0);
    double out[kStrip];
    const std::vector<double> w = Weights(mTableY, mTapsY);
    const float inv = 1.0f / static_cast<float>(mSumY);
    double* strip = buffer.data() + std::size_t(pad) * kStrip;
    for (int x0 = first; x0 <= last; x0 += kStrip) {
        const int n = last - x0 + 1 < kStrip ? last - x0 + 1 : kStrip;
        for (int y = 0; y < height; ++y) {
            const std::uint16_t* src = mMask->samples + std::size_t(y) * width + x0;
            double* s = strip + std::size_t(y) * kStrip;
            for (int i = 0; i < n; ++i)
                s[i] = src[i];
            for (int i = n; i < kStrip; ++i)
                s[i] = 0.0;
        }
        PadLine(strip, height, pad, kStrip, mBorder);
        for (int y = 0; y < height; ++y) {
            ConvolveSpan(out, strip + std::size_t(y) * kStrip, kStrip, kStrip, w.data(), mTapsY);
            Normalise(mMask->samples + std::size_t(y) * width + x0, out, n, inv);
        }
    }
}

void GaussianBlurMask(double rx, double ry, MaskBlock* mask)
{
    cFastGaussMask blur(mask, rx, ry, cFastGaussMask::kBorderZero);
}
