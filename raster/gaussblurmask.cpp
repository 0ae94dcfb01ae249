/*
 * Blurs a 16-bit mask in place with a symmetric weight table, along the rows and then along the
 * columns. The constructor clamps the radii and calls Apply, which builds a table for each pass
 * and hands line ranges to RunMulti; Run sends a range to RenderX or RenderY by mPass. These pick
 * the integer or the double kernel by the weight sum, and the templates convolve a padded copy of
 * the samples, so no pass reads back its own output.
 */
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

// A row is copied into a local line before its results are written, so rows do not depend on each
// other. With weights 256 and 128 on each side (sum 512), a lone 1000 becomes 256000 / 512 = 500
// and its two neighbours 250.
template <typename K>
void MaskRows(const K& kernel, std::uint16_t* samples, int width, int first, int last, std::int64_t sum, int border)
{
    typedef cMaskElems<K> M;
    constexpr int per = M::kPer;
    const int pad = kernel.Pad();
    // The kernel works in whole blocks: the double kernel's block is 8, so a width of 5 gives a
    // count of 8. The 3 extra sums are computed but not written back.
    const int count = RoundUp(per * width, K::kBlock);
    std::vector<typename K::Elem> buffer(std::size_t(2) * per * pad + count);
    std::vector<typename K::Acc> out(count);
    const float inv = 1.0f / static_cast<float>(sum);
    typename K::Elem* line = buffer.data() + std::size_t(per) * pad;
    for (int y = first; y <= last; ++y) {
        std::uint16_t* row = samples + std::size_t(y) * width;
        for (int i = 0; i < width; ++i)
            M::Put(line + per * i, row[i]);
        PadLine(line, width, pad, per, border);
        kernel.Convolve(out.data(), line, count, per);
        for (int i = 0; i < width; ++i)
            row[i] = static_cast<std::uint16_t>(static_cast<int>(static_cast<float>(M::Get(&out[per * i])) * inv));
    }
}

template <typename K>
void MaskColumns(const K& kernel, std::uint16_t* samples, int width, int height, int first, int last,
                 std::int64_t sum, int border)
{
    typedef cMaskElems<K> M;
    constexpr int per = M::kPer;
    constexpr int stride = per * kStrip;
    // Convolve gets stride as its count without rounding, and out holds just that many sums.
    static_assert(stride % K::kBlock == 0);
    const int pad = kernel.Pad();
    std::vector<typename K::Elem> buffer((std::size_t(height) + 2 * std::size_t(pad)) * stride);
    typename K::Acc out[stride];
    const float inv = 1.0f / static_cast<float>(sum);
    typename K::Elem* strip = buffer.data() + std::size_t(pad) * stride;
    for (int x0 = first; x0 <= last; x0 += kStrip) {
        const int n = last - x0 + 1 < kStrip ? last - x0 + 1 : kStrip;
        for (int y = 0; y < height; ++y) {
            const std::uint16_t* src = samples + std::size_t(y) * width + x0;
            typename K::Elem* s = strip + std::size_t(y) * stride;
            for (int i = 0; i < n; ++i)
                M::Put(s + per * i, src[i]);
            for (int i = n; i < kStrip; ++i)
                M::Put(s + per * i, 0);
        }
        // A whole strip row counts as one sample here, so the border rule fills pad rows above and
        // below. This has to follow the loading, because extend and wrap copy loaded rows.
        PadLine(strip, height, pad, stride, border);
        for (int y = 0; y < height; ++y) {
            kernel.Convolve(out, strip + std::size_t(y) * stride, stride, stride);
            std::uint16_t* dst = samples + std::size_t(y) * width + x0;
            for (int i = 0; i < n; ++i)
                dst[i] = static_cast<std::uint16_t>(static_cast<int>(static_cast<float>(M::Get(&out[per * i])) * inv));
        }
    }
}

} // namespace

cFastGaussMask::cFastGaussMask(MaskBlock* mask, double rx, double ry, eBorderMode border)
    : mMask(mask), mRadiusX(0), mRadiusY(0), mBorder(border)
{
    // The radii stay 0 here, so a later Apply does nothing either.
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
        // Run reads mPass in each slice, so it is set before the slices start, and the rows must
        // be finished before it changes to 1.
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
    // A repeated Apply comes here again, so the old table is released first; the object owns the
    // new one until its destructor.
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
    // This kernel weights the centre sample by 256 itself and does not use weights[0].
    const cDoubleKernel kernel(weights, taps);
    const int pad = kernel.Pad();
    const int count = RoundUp(length, cDoubleKernel::kBlock);
    std::vector<double> buffer(std::size_t(2) * pad + count, 0.0);
    std::vector<double> acc(count);
    double* c = buffer.data() + pad;
    for (int i = 0; i < length; ++i)
        c[i] = line[i];
    PadLine(c, length, pad, 1, mBorder);
    kernel.Convolve(acc.data(), c, count, 1);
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
    // The pair kernel sums the high and low bytes of the samples separately in 32 bits, so it is
    // taken for sums up to 8421504, where 255 * sum still fits.
    if (cPairKernel::Fits(mSumX))
        MaskRows(cPairKernel(mTableX, mTapsX), mMask->samples, mMask->width, first, last, mSumX, mBorder);
    else
        MaskRows(cDoubleKernel(mTableX, mTapsX), mMask->samples, mMask->width, first, last, mSumX, mBorder);
}

void cFastGaussMask::RenderY(int first, int last)
{
    if (!mMask || !mMask->samples || !mTableY)
        return;
    first = first > 0 ? first : 0;
    last = last < mMask->width - 1 ? last : mMask->width - 1;
    if (first > last)
        return;
    if (cPairKernel::Fits(mSumY))
        MaskColumns(cPairKernel(mTableY, mTapsY), mMask->samples, mMask->width, mMask->height, first, last, mSumY,
                    mBorder);
    else
        MaskColumns(cDoubleKernel(mTableY, mTapsY), mMask->samples, mMask->width, mMask->height, first, last,
                    mSumY, mBorder);
}

void GaussianBlurMask(double rx, double ry, MaskBlock* mask)
{
    // The constructor does the whole blur; the object then only holds the tables until it goes out
    // of scope.
    cFastGaussMask blur(mask, rx, ry, cFastGaussMask::kBorderZero);
}
