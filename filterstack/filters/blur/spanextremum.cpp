/*
 * Finds the largest or smallest byte of each channel over a disc, one output row at a time. Row
 * picks the direction, RowOf merges the disc's rows, and Tables supplies for each source row the
 * extremes of runs of 1, 2, 4, 8 and more pixels. Any span is then covered by two overlapping
 * runs, whatever its width. The tables live in a ring that Row changes, so one object must not
 * serve two threads at once; asking for rows in order reuses most tables.
 */
#include "filterstack/filters/blur/spanextremum.h"

#include "filterstack/filters/blur/discspans.h"

#include <algorithm>
#include <cstring>

namespace nBlurSpans {

template <bool Max>
inline std::uint8_t Pick(std::uint8_t a, std::uint8_t b)
{
    if constexpr (Max)
        return a > b ? a : b;
    else
        return a < b ? a : b;
}

cSpanExtremum::cSpanExtremum(bool maximum, std::uint8_t const* plane, long rowStride, int pixelStride, int channels,
                             int width, int height, std::vector<int> const& halfWidths)
    : mMaximum(maximum), mPlane(plane), mRowStride(rowStride), mPixelStride(pixelStride), mChannels(channels),
      mWidth(width), mHeight(height), mRadius(int(halfWidths.size() / 2)), mHalfWidths(halfWidths)
{
    int widest = 0;
    for (int w : mHalfWidths)
        widest = std::max(widest, w);
    // No lookup spans more than this, so longer runs are not stored. A widest half width of 5
    // gives 11, and the loop stops at four levels: 1, 2, 4 and 8 pixels.
    long const span = std::min<long>(2L * widest + 1, mWidth);
    while ((2L << (mLevels - 1)) <= span)
        ++mLevels;
    // The source rows needed for one output row are consecutive and never more than this, so they
    // fall into different slots. With radius 3 there are 7 slots, and row 10 replaces row 3 just
    // when output row 7 no longer needs it.
    mRingRows = int(std::min<long>(2L * mRadius + 1, mHeight));
    mLevelBytes = long(mWidth) * mChannels;
    mRingBytes = std::size_t(mRingRows) * std::size_t(mLevels) * std::size_t(mLevelBytes);
    mRing = cBlockBuffer(mRingBytes);
    // No source row is -1, so every slot starts out as unbuilt.
    mRowOfSlot.assign(std::size_t(mRingRows), -1);
    mLog2.resize(std::size_t(mWidth) + 1);
    // Rounded-down logarithm by halving: 11 goes to 5, 2, 1 and gives 3.
    for (int n = 2; n <= mWidth; ++n)
        mLog2[std::size_t(n)] = static_cast<unsigned char>(mLog2[std::size_t(n / 2)] + 1);
}

void cSpanExtremum::Row(int y, std::uint8_t* out)
{
    if (mMaximum)
        RowOf<true>(y, out);
    else
        RowOf<false>(y, out);
}

// Returns the tables of source row sy, building them only if its slot holds another row. The
// pointer is good until a later row takes the slot.
template <bool Max>
std::uint8_t const* cSpanExtremum::Tables(int sy)
{
    int const slot = sy % mRingRows;
    std::uint8_t* t = mRing.Data() + std::size_t(slot) * std::size_t(mLevels) * std::size_t(mLevelBytes);
    if (mRowOfSlot[std::size_t(slot)] == sy)
        return t;
    mRowOfSlot[std::size_t(slot)] = sy;
    std::uint8_t const* s = mPlane + long(sy) * mRowStride;
    int const c = mChannels, stride = mPixelStride, width = mWidth;
    if (stride == c) {
        std::memcpy(t, s, std::size_t(mLevelBytes));
    } else if (c == 1 && stride == 4) {
        // Byte 0 of each 32-bit pixel.
        for (int x = 0; x < width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, s + 4L * x, 4);
            t[x] = std::uint8_t(p);
        }
    } else {
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < c; ++k)
                t[long(x) * c + k] = s[long(x) * stride + k];
    }
    // Level l holds the extremum of the 2^l pixels starting at each column.
    for (int l = 1; l < mLevels; ++l) {
        std::uint8_t const* a = t + long(l - 1) * mLevelBytes;
        std::uint8_t* d = t + long(l) * mLevelBytes;
        long const half = (1L << (l - 1)) * c;
        // Only columns where a full run fits are written: 3 of them for width 10 and runs of 8.
        // The bytes after them are not valid, and lookups never start there.
        long const n = (long(mWidth) - (1L << l) + 1) * c;
        for (long i = 0; i < n; ++i)
            d[i] = Pick<Max>(a[i], a[i + half]);
    }
    return t;
}

template <bool Max>
void cSpanExtremum::RowOf(int y, std::uint8_t* out)
{
    int const c = mChannels;
    // The value that loses against any byte, so the first row merged simply replaces it.
    std::fill(out, out + mLevelBytes, Max ? std::uint8_t(0) : std::uint8_t(255));
    for (int dy = -mRadius; dy <= mRadius; ++dy) {
        int const sy = y + dy;
        if (sy < 0 || sy >= mHeight)
            continue;
        int const w = mHalfWidths[std::size_t(dy + mRadius)];
        // A negative half width marks a row without disc pixels; 0 still means one pixel.
        if (w < 0)
            continue;
        std::uint8_t const* t = Tables<Max>(sy);
        auto edge = [&](int x) {
            // The span is cut at the row's ends. With width 10, x = 1 and w = 3 it is columns 0 to
            // 4, so level 2 reads runs 0 to 3 and 1 to 4. The overlap is harmless, as counting a
            // byte twice does not change an extremum.
            int const lo = std::max(0, x - w), hi = std::min(mWidth - 1, x + w);
            int const level = mLog2[std::size_t(hi - lo + 1)];
            std::uint8_t const* l = t + long(level) * mLevelBytes;
            long const p = long(lo) * c, q = long(hi - (1 << level) + 1) * c;
            for (int k = 0; k < c; ++k)
                out[long(x) * c + k] = Pick<Max>(out[long(x) * c + k], Pick<Max>(l[p + k], l[q + k]));
        };
        // Columns whose span lies wholly inside the row: one table level, two reads.
        SplitSpanColumns(mWidth, w, edge, [&](int first, int last) {
            // The level is the same for all these columns. For w = 3 the span is 7, and runs of 4
            // start at x - 3 and at x.
            int const level = mLog2[std::size_t(2 * w + 1)];
            // Local pointers: a byte store could change any pointer read through memory.
            std::uint8_t const* const a = t + long(level) * mLevelBytes + long(first - w) * c;
            std::uint8_t const* const b = t + long(level) * mLevelBytes + long(first + w - (1 << level) + 1) * c;
            std::uint8_t* const o = out + long(first) * c;
            long const n = long(last - first + 1) * c;
            for (long i = 0; i < n; ++i)
                o[i] = Pick<Max>(o[i], Pick<Max>(a[i], b[i]));
        });
    }
}

} // namespace nBlurSpans
