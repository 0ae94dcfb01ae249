/*
 * Computes one output row at a time from the disc of source pixels around each column, in one of
 * three ways. The mean uses running sums of source rows, the maximum and minimum a span table, and
 * the remaining modes visit every disc pixel, as the first two do when their tables get no memory.
 * Each band of rows builds its own tables, so threads share the source for reading and write
 * separate destination rows. Disc parts outside the image are left out and do not count in the
 * divisor. An abort is noticed between rows.
 */
#include "filterstack/filters/blur/medianengine.h"

#include "core/pixel.h"
#include "filterstack/filters/blur/discspans.h"
#include "filterstack/filters/blur/spanextremum.h"
#include "filterstack/filters/blur/truncdivide.h"
#include "filterstack/rendercontext.h"
#include "project/himage.h"
#include "raster/blockbuffer.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace nMedianEngine {

inline unsigned Byte(Pixel p, int k)
{
    return (p >> (8 * k)) & 0xFFu;
}

// Entries must be at most 255, since a larger one would spill into the next byte.
inline Pixel Bytes(std::uint64_t const* v)
{
    return Pixel(v[0] | (v[1] << 8) | (v[2] << 16) | (v[3] << 24));
}

// Running sums of each byte along a source row, (width + 1) × 4 entries:
// entry 4x + k holds the sum of byte k over columns 0 .. x − 1.
void PrefixRow(Pixel const* s, int width, std::uint32_t* p)
{
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        p[k] = 0;
    for (int x = 0; x < width; ++x)
        for (int k = 0; k < 4; ++k) {
            sum[k] += Byte(s[x], k);
            p[4 * (x + 1) + k] = sum[k];
        }
}

// The source rows' running sums in reach of a band of rows: a ring of
// min(2R + 1, height) rows, or the whole image given by the caller, taken
// through the block budget (std::bad_alloc when refused).
class cPrefixRows {
public:
    cPrefixRows(RGBABlock const* src, int rows)
        : mSrc(src), mRows(rows), mStride(4L * (src->width + 1)),
          mData(cBlockBuffer::Of<std::uint32_t>(std::size_t(mRows) * std::size_t(mStride)))
    {
        if (mData.Empty())
            throw std::bad_alloc();
        mRowOfSlot.assign(std::size_t(mRows), -1);
    }
    std::uint32_t const* Row(int sy)
    {
        // Any 2R + 1 neighbouring rows fall into different slots, so a disc's rows cannot evict
        // one another. With 5 slots, rows 8 to 12 use slots 3, 4, 0, 1, 2; row 13 then replaces
        // row 8, which the next disc no longer needs.
        int const slot = sy % mRows;
        std::uint32_t* p = mData.As<std::uint32_t>() + std::size_t(slot) * std::size_t(mStride);
        if (mRowOfSlot[std::size_t(slot)] != sy) {
            mRowOfSlot[std::size_t(slot)] = sy;
            PrefixRow(mSrc->pixels + long(sy) * mSrc->width, mSrc->width, p);
        }
        return p;
    }

private:
    RGBABlock const* mSrc;
    int mRows;
    long mStride;
    cBlockBuffer mData;
    std::vector<int> mRowOfSlot;
};

// The mean over the disc from row sums: each disc row adds the difference of
// two running sums. Acc holds a whole disc's sum of one byte.
template <class Acc>
class cDiscMean {
public:
    cDiscMean(RGBABlock const* src, int radius)
        : mWidth(src->width), mHeight(src->height), mRadius(radius),
          mHalfWidths(nBlurSpans::DiscHalfWidths(radius)), mPrefix(src, std::min(2 * radius + 1, src->height)),
          mAcc(std::size_t(4) * std::size_t(mWidth)), mCount(std::size_t(mWidth))
    {
    }

    void Row(int y, Pixel* out)
    {
        std::fill(mAcc.begin(), mAcc.end(), Acc(0));
        std::fill(mCount.begin(), mCount.end(), 0u);
        Acc* acc = mAcc.data();
        std::uint32_t* count = mCount.data();
        for (int dy = -mRadius; dy <= mRadius; ++dy) {
            int const sy = y + dy;
            if (sy < 0 || sy >= mHeight)
                continue;
            std::uint32_t const* p = mPrefix.Row(sy);
            int const w = mHalfWidths[std::size_t(dy + mRadius)];
            auto edge = [&](int x) {
                int const lo = std::max(0, x - w), hi = std::min(mWidth - 1, x + w);
                for (int k = 0; k < 4; ++k)
                    acc[4 * x + k] += Acc(p[4 * (hi + 1) + k] - p[4 * lo + k]);
                count[x] += std::uint32_t(hi - lo + 1);
            };
            nBlurSpans::SplitSpanColumns(mWidth, w, edge, [&](int first, int last) {
                // Entry x + w + 1 less entry x - w is the sum over the span, and between first and
                // last neither index leaves the row. The subtraction runs in 32 bits before
                // widening, so a wrapped running sum still gives the right difference.
                long const ahead = 4L * (w + 1), back = 4L * w;
                for (long i = 4L * first, end = 4L * (last + 1); i < end; ++i)
                    acc[i] += Acc(p[i + ahead] - p[i - back]);
                for (int x = first; x <= last; ++x)
                    count[x] += std::uint32_t(2 * w + 1);
            });
        }
        for (int x = 0; x < mWidth; ++x) {
            std::uint64_t v[4];
            if constexpr (sizeof(Acc) == 4) {
                // The count is at least 1, as the disc contains its own centre. A 32-bit sum is
                // exact in a double, which allows one reciprocal per pixel for four divisions;
                // 64-bit sums take the integer division.
                double const r = nBlurSpans::Reciprocal(double(count[x]));
                for (int k = 0; k < 4; ++k)
                    v[k] = nBlurSpans::DivideTrunc(double(acc[4 * x + k]), r);
            } else {
                for (int k = 0; k < 4; ++k)
                    v[k] = std::uint64_t(acc[4 * x + k]) / count[x];
            }
            out[x] = Bytes(v);
        }
    }

private:
    int mWidth;
    int mHeight;
    int mRadius;
    std::vector<int> mHalfWidths;
    cPrefixRows mPrefix;
    std::vector<Acc> mAcc;
    std::vector<std::uint32_t> mCount;
};

// Distinct colours of one disc with their counts, in the order first met;
// a hash of the values (stamped per disc, so nothing is cleared between
// pixels) finds an entry.
class cColourCounts {
public:
    explicit cColourCounts(long most)
    {
        // Twice as many slots as possible colours leave at least half the table free, so a probe
        // is sure to end; a power of two lets a mask replace the remainder. 81 pixels ask for 162
        // slots and get 256.
        std::size_t size = 16;
        while (size < std::size_t(2 * most))
            size *= 2;
        mMask = size - 1;
        mStamp.assign(size, 0);
        mSlotValue.resize(size);
        mSlotIndex.resize(size);
    }
    void Start()
    {
        mList.clear();
        // Stamp 0 means not used yet. When the counter wraps, old stamps could match new
        // generations, so they are cleared and counting restarts at 1.
        if (++mGeneration == 0) {
            std::fill(mStamp.begin(), mStamp.end(), 0u);
            mGeneration = 1;
        }
    }
    void Add(Pixel p)
    {
        std::size_t h = (std::size_t(p) * 0x9E3779B1u) & mMask;
        // A slot stamped by an earlier disc counts as free. Nothing is removed within a disc, so
        // the first free slot proves the colour is new.
        while (mStamp[h] == mGeneration) {
            if (mSlotValue[h] == p) {
                ++mList[std::size_t(mSlotIndex[h])].second;
                return;
            }
            h = (h + 1) & mMask;
        }
        mStamp[h] = mGeneration;
        mSlotValue[h] = p;
        mSlotIndex[h] = int(mList.size());
        mList.emplace_back(p, 1);
    }
    // The highest count; on ties the value first met latest.
    Pixel MostFrequent() const
    {
        Pixel best = 0;
        long bestCount = 0;
        // The list is in order of first meeting, so >= lets a later entry win: counts 3, 5, 5 give
        // the third.
        for (auto const& e : mList)
            if (e.second >= bestCount) {
                best = e.first;
                bestCount = e.second;
            }
        return best;
    }

private:
    std::size_t mMask = 0;
    std::uint32_t mGeneration = 0;
    std::vector<std::uint32_t> mStamp;
    std::vector<Pixel> mSlotValue;
    std::vector<int> mSlotIndex;
    std::vector<std::pair<Pixel, long>> mList;
};

} // namespace nMedianEngine

using namespace nMedianEngine;

cRenderMedianBlur::cRenderMedianBlur(RGBABlock const* src, RGBABlock* dst, int radius, int mode,
                                     nField::eFieldPosition field, nFilterStack::cRenderContext const* context)
    : mSrc(src), mDst(dst), mRadius(std::max(radius, 0)), mMode(mode), mField(field), mContext(context)
{
    if (src && src->width > 0 && src->height > 0) {
        // From any pixel, a disc with the diagonal as its radius already covers the whole image,
        // so the cap changes no result and bounds the tables: a 3 by 4 image needs at most 5.
        int const diagonal = int(std::ceil(std::hypot(double(src->width), double(src->height))));
        mRadius = std::min(mRadius, diagonal);
    }
}

void cRenderMedianBlur::Apply()
{
    // Source and destination must differ, because discs of later rows still read source rows whose
    // output is already written.
    if (!IsMode(mMode) || !mSrc || !mDst || mSrc == mDst || !mSrc->pixels || !mDst->pixels ||
        mSrc->width != mDst->width || mSrc->height != mDst->height || mDst->width <= 0 || mDst->height <= 0)
        return;
    RunMulti(0, mDst->height - 1);
}

bool cRenderMedianBlur::Skipped(int y) const
{
    // Rows count from 0, so kOddField writes 1, 3, 5 and leaves the rest to the other pass.
    return (mField == nField::kOddField && y % 2 == 0) || (mField == nField::kEvenField && y % 2 == 1);
}

bool cRenderMedianBlur::Aborted() const
{
    // Without a context, as in the script call, nothing can stop the work. Relaxed order suffices,
    // since no other data is read on the strength of the flag.
    return mContext && mContext->abort.load(std::memory_order_relaxed);
}

template <class Row>
void cRenderMedianBlur::Rows(int first, int last, Row row)
{
    for (int y = first; y <= last; ++y) {
        // Rows not reached before an abort keep their previous contents.
        if (Aborted())
            return;
        if (!Skipped(y))
            row(y, mDst->pixels + long(y) * mDst->width);
    }
}

void cRenderMedianBlur::Run(int first, int last)
{
    if (first > last)
        return;
    // The fallback goes over the band again from its first row, so it does not matter how far the
    // tables got.
    try {
        if (mMode == eMean)
            RunMean(first, last);
        else if (mMode == eMaximum || mMode == eMinimum)
            RunExtremum(first, last);
        else
            RunVisiting(first, last);
    } catch (std::bad_alloc const&) {
        // No room for the row tables: the disc is visited pixel by pixel.
        if (mMode == eMean || mMode == eMaximum || mMode == eMinimum)
            RunVisiting(first, last);
    }
}

void cRenderMedianBlur::RunMean(int first, int last)
{
    double const side = 2.0 * mRadius + 1.0;
    auto rows = [&](auto& mean) { Rows(first, last, [&](int y, Pixel* out) { mean.Row(y, out); }); };
    // The square around the disc bounds its pixel count. At radius 2051 the side is 4103 and 255
    // times the area is 4292825295, which fits 32 bits; from 2052 on the sums take 64. Doubles
    // keep the test itself from overflowing.
    if (side * side * 255.0 < 4294967296.0) {
        cDiscMean<std::uint32_t> mean(mSrc, mRadius);
        rows(mean);
    } else {
        cDiscMean<std::uint64_t> mean(mSrc, mRadius);
        rows(mean);
    }
}

void cRenderMedianBlur::RunExtremum(int first, int last)
{
    bool const maximum = mMode == eMaximum;
    nBlurSpans::cSpanExtremum spans(maximum, reinterpret_cast<std::uint8_t const*>(mSrc->pixels), 4L * mSrc->width,
                                    4, 4, mSrc->width, mSrc->height, nBlurSpans::DiscHalfWidths(mRadius));
    // Thrown so that Run's handler switches to visiting pixels.
    if (spans.Refused())
        throw std::bad_alloc();
    Rows(first, last, [&](int y, Pixel* out) {
        spans.Row(y, reinterpret_cast<std::uint8_t*>(out));
        if (!maximum)
            for (int x = 0; x < mDst->width; ++x) {
                Pixel const p = out[x];
                unsigned const top = std::max({Byte(p, 0), Byte(p, 1), Byte(p, 2), Byte(p, 3)});
                // Separate minima may leave a colour above alpha if a source pixel had one, so
                // alpha is raised to the largest: 40 for alpha with 60, 20, 10 for the colours
                // gives alpha 60.
                out[x] = nPixel::Make(top, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p));
            }
    });
}

void cRenderMedianBlur::RunVisiting(int first, int last)
{
    int const width = mSrc->width, height = mSrc->height, r = mRadius;
    std::vector<int> const halfWidths = nBlurSpans::DiscHalfWidths(r);
    long disc = 0;
    for (int w : halfWidths)
        disc += std::min(2L * w + 1, long(width));
    disc = std::min(disc, long(width) * height);
    std::vector<cColourCounts> counts;
    // Filled for this mode alone, so counts[0] may be touched only under eMostFrequent.
    if (mMode == eMostFrequent)
        counts.emplace_back(disc);

    Rows(first, last, [&](int y, Pixel* out) {
        for (int x = 0; x < width; ++x) {
            Pixel const centre = mSrc->pixels[long(y) * width + x];
            std::uint64_t sum[4] = {0, 0, 0, 0};
            std::uint64_t total = 0;
            unsigned extreme[4] = {0, 0, 0, 0};
            if (mMode == eMinimum)
                extreme[0] = extreme[1] = extreme[2] = extreme[3] = 255;
            if (mMode == eMostFrequent)
                counts[0].Start();
            for (int dy = -r; dy <= r; ++dy) {
                int const sy = y + dy;
                if (sy < 0 || sy >= height)
                    continue;
                int const w = halfWidths[std::size_t(dy + r)];
                int const lo = std::max(0, x - w), hi = std::min(width - 1, x + w);
                Pixel const* s = mSrc->pixels + long(sy) * width;
                for (int sx = lo; sx <= hi; ++sx) {
                    Pixel const n = s[sx];
                    switch (mMode) {
                    case eMean:
                        for (int k = 0; k < 4; ++k)
                            sum[k] += Byte(n, k);
                        ++total;
                        break;
                    // Darker neighbours count as the centre, so no byte falls below the centre's:
                    // centre 100 with neighbours 50 and 200 gives (100 + 100 + 200) / 3 = 133.
                    case eLighten:
                        for (int k = 0; k < 4; ++k)
                            sum[k] += std::max(Byte(n, k), Byte(centre, k));
                        ++total;
                        break;
                    case eDarken:
                        for (int k = 0; k < 4; ++k)
                            sum[k] += std::min(Byte(n, k), Byte(centre, k));
                        ++total;
                        break;
                    case eMaximum:
                        for (int k = 0; k < 4; ++k)
                            extreme[k] = std::max(extreme[k], Byte(n, k));
                        break;
                    case eMinimum:
                        for (int k = 0; k < 4; ++k)
                            extreme[k] = std::min(extreme[k], Byte(n, k));
                        break;
                    case eSimilar: {
                        long d2 = 0;
                        for (int k = 0; k < 4; ++k) {
                            long const d = long(Byte(centre, k)) - long(Byte(n, k));
                            d2 += d * d;
                        }
                        // Only colours closer than 64 take part, the closer the heavier.
                        // Differences of 40, 40, 0, 0 give 3200 and weight 4992; 50, 50, 0, 0 give
                        // 5000 and are left out.
                        if (d2 < 4096) {
                            std::uint64_t const weight = std::uint64_t(8192 - d2);
                            for (int k = 0; k < 4; ++k)
                                sum[k] += weight * Byte(n, k);
                            total += weight;
                        }
                        break;
                    }
                    default:
                        counts[0].Add(n);
                        break;
                    }
                }
            }
            switch (mMode) {
            case eMaximum:
                out[x] = Pixel(extreme[0] | (extreme[1] << 8) | (extreme[2] << 16) | (extreme[3] << 24));
                break;
            // The same alpha rule as in RunExtremum, so that both ways agree.
            case eMinimum: {
                unsigned const top = std::max({extreme[0], extreme[1], extreme[2], extreme[3]});
                out[x] = Pixel(top | (extreme[1] << 8) | (extreme[2] << 16) | (extreme[3] << 24));
                break;
            }
            case eMostFrequent:
                out[x] = counts[0].MostFrequent();
                break;
            default:
                if (total == 0) {
                    out[x] = centre;
                } else {
                    // For eSimilar total is the sum of weights, for the others the pixel count, so
                    // the result stays within a byte.
                    for (auto& v : sum)
                        v /= total;
                    out[x] = Bytes(sum);
                }
                break;
            }
        }
    });
}

void QuorvelCrazyBlur(int mode, int radius)
{
    // Reads the undo image and writes the page, as the engine needs two separate blocks; a mode it
    // does not know leaves the page as it was.
    cRenderMedianBlur engine(HImage.undo, HImage.page, radius, mode, nField::kFrame, nullptr);
    engine.Apply();
}
