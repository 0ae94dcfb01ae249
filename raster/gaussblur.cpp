#include "raster/gaussblur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/cpuinfo.h"
#include "raster/gausschain.h"
#include "raster/gausskernel.h"
#include "raster/gausspairs.h"
#include "raster/gaussquads.h"
#include "raster/gaussrows.h"
#include "raster/gaussweights.h"
#include "raster/pixellines.h"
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

// The fast form (nGaussRows) of the pair kernel.

int RoundUpTo(int n, int m)
{
    return (n + m - 1) / m * m;
}

template <typename T>
std::unique_ptr<T[]> Uninitialised(std::size_t n)
{
    return std::unique_ptr<T[]>(new T[n]);
}

// The first quad of held on a cache line, held allocated 16 quads longer: each vector of
// quads read is then one line, wherever the heap put it.
std::uint32_t* OnCacheLine(const std::unique_ptr<std::uint32_t[]>& held)
{
    return held.get() + (64 - reinterpret_cast<std::uintptr_t>(held.get()) % 64) % 64 / 4;
}

// Kernels of at most this many tap pairs read X as D swapped rather than hold it.
constexpr int kSwappedPairs = 2;

// Rows first..last: each row is laid into a byte line with its border samples, then held
// as pairs, convolved and written back a piece at a time, so that the pairs stay in the
// first-level cache.
void BlurRowsPaired(const cPairKernel& kernel, Pixel* pixels, int width, int first, int last, std::int64_t sum,
                    int border)
{
    const int pad = kernel.Pad();
    // Samples -pad .. width + pad + 7: the convolution of the last 32 elements reads 7
    // pixels past the row.
    std::vector<std::uint8_t> line(4 * std::size_t(width + 2 * pad + 8) + 64, 0);
    // Elements convolved per piece; the pairs of a piece reach 4 pad elements past each end.
    const int piece = RoundUpTo(std::max(512, 32 * pad), 32);
    const std::size_t held = std::size_t(RoundUpTo(piece + 8 * pad, 16)) + 16;
    auto d = Uninitialised<std::uint32_t>(held);
    auto x = kernel.npairs > kSwappedPairs ? Uninitialised<std::uint32_t>(held) : nullptr;
    const float inv = 1.0f / static_cast<float>(sum);
    Pixel* l = reinterpret_cast<Pixel*>(line.data()) + pad;
    for (int y = first; y <= last; ++y) {
        Pixel* row = pixels + std::size_t(y) * width;
        std::memcpy(l, row, sizeof(Pixel) * std::size_t(width));
        PadLine(l, width, pad, 1, border);
        for (int e = 0; e < 4 * width; e += piece) {
            const int n = std::min(piece, 4 * width - e);
            nGaussRows::Interleave(d.get(), x ? x.get() : nullptr, line.data() + e, line.data() + e + 4,
                                   RoundUpTo(RoundUpTo(n, 32) + 8 * pad - 4, 16));
            nGaussRows::ConvolveNormalise(reinterpret_cast<std::uint8_t*>(row) + e, d.get() + 4 * pad,
                                          x ? x.get() + 4 * pad : nullptr, n, 4, kernel.pairs.data(), kernel.npairs,
                                          inv);
        }
    }
}

// Rows of a column strip asked for ahead of their use.
constexpr int kPrefetchRows = 8;

// The original bytes of a column strip's rows, any row by the border rule, for a pass
// that writes each row over once it has read it and the rows before it. The last
// `lines` rows asked for, one after the other, stay valid (lines a power of 2).
class cStripRows {
public:
    cStripRows(Pixel* pixels, int width, int height, int border, int stride, int lines, int topRows)
        : mPixels(pixels), mWidth(width), mHeight(height), mBorder(border), mStride(stride), mLines(lines),
          mTopRows(border == kWrap ? std::min(height, topRows) : 0), mZero(std::size_t(stride), 0),
          mScratch(std::size_t(lines) * stride, 0), mTop(std::size_t(mTopRows) * stride, 0)
    {
    }

    // Starts the strip of n pixels from x0, read `elems` bytes at a time.
    void Start(int x0, int n, int elems)
    {
        mX0 = x0;
        mN = n;
        mWhole = x0 + elems / 4 <= mWidth;
        // The top rows for a wrapped bottom border: written over before the end reads them.
        for (int y = 0; y < mTopRows; ++y)
            std::memcpy(mTop.data() + std::size_t(y) * mStride, Image(y), 4 * std::size_t(n));
    }

    std::uint8_t* Image(int y) const
    {
        return reinterpret_cast<std::uint8_t*>(mPixels + std::size_t(y) * mWidth + mX0);
    }

    const std::uint8_t* Row(int y)
    {
        // By the row asked for: rows asked one after the other may fall on one row.
        std::uint8_t* s = mScratch.data() + std::size_t(y & (mLines - 1)) * mStride;
        if (y < 0 || y >= mHeight) {
            if (mBorder == kExtend)
                y = y < 0 ? 0 : mHeight - 1;
            else if (mBorder != kWrap)
                return mZero.data();
            else if (y < 0)
                y += mHeight;
            else
                return mTop.data() + std::size_t((y - mHeight) % mHeight) * mStride;
        }
        if (mWhole)
            return Image(y);
        std::memcpy(s, Image(y), 4 * std::size_t(mN));
        return s;
    }

    // Each row of the strip is on pages of its own, which the processor does not fetch
    // ahead: asks for row y + kPrefetchRows while y is read. Inlined always: a call of a
    // function that only prefetches counts as doing nothing, and is dropped.
    __attribute__((always_inline)) void Prefetch(int y) const { PrefetchRow(y + kPrefetchRows); }

    // Asks for row y itself (nothing outside the image).
    __attribute__((always_inline)) void PrefetchRow(int y) const
    {
        if (y < 0 || y >= mHeight)
            return;
        const std::uint8_t* p = Image(y);
        for (int i = 0; i < 4 * mN; i += 64)
            __builtin_prefetch(p + i);
    }

private:
    Pixel* mPixels;
    int mWidth, mHeight, mBorder, mStride, mLines, mTopRows;
    std::vector<std::uint8_t> mZero, mScratch, mTop;
    int mX0 = 0, mN = 0;
    bool mWhole = false;
};

// Columns first..last in strips; each strip goes down the image in tiles of rows held as
// pairs in the cache. The pairs of the rows a tile shares with the next are carried
// over, since the tile's own rows are written over once convolved.
void BlurColumnsPaired(const cPairKernel& kernel, Pixel* pixels, int width, int height, int first, int last,
                       std::int64_t sum, int border)
{
    const int pad = kernel.Pad();
    // Strips as wide as the pairs of 2 pad rows of them fill half the budget, tiles as
    // tall as the budget holds then.
    constexpr std::size_t kBudget = 256 * 1024;
    const bool swapped = kernel.npairs <= kSwappedPairs;
    // Bytes a pixel of a held row: D, and X unless read from D.
    const std::size_t bytes = swapped ? 16 : 32;
    int strip = 128;
    while (strip > 8 && std::size_t(2 * pad) * std::size_t(strip) * bytes > kBudget / 2)
        strip /= 2;
    const int tile = std::max(32, int(kBudget / (std::size_t(strip) * bytes)) - 2 * pad);
    const int rows = tile + 2 * pad;
    const int stride = 4 * strip;
    auto d = Uninitialised<std::uint32_t>(std::size_t(rows) * stride);
    auto x = swapped ? nullptr : Uninitialised<std::uint32_t>(std::size_t(rows) * stride);
    cStripRows strips(pixels, width, height, border, stride, 2, pad + 1);
    const float inv = 1.0f / static_cast<float>(sum);
    for (int x0 = first; x0 <= last; x0 += strip) {
        const int n = std::min(strip, last - x0 + 1);
        const int elems = RoundUpTo(4 * n, 32);
        strips.Start(x0, n, elems);
        // Pairs of rows base .. built - 1 are held.
        int base = -pad, built = -pad;
        for (int y0 = 0; y0 < height;) {
            const int y1 = std::min(height, y0 + tile);
            for (; built < y1 + pad; ++built) {
                strips.Prefetch(built);
                const std::size_t at = std::size_t(built - base) * stride;
                nGaussRows::Interleave(d.get() + at, x ? x.get() + at : nullptr, strips.Row(built),
                                       strips.Row(built + 1), elems);
            }
            for (int y = y0; y < y1; ++y) {
                // The row the next tile reads first for this one, while the tile is in the cache.
                strips.PrefetchRow(y + tile + pad + 1);
                const std::size_t at = std::size_t(y - base) * stride;
                nGaussRows::ConvolveNormalise(strips.Image(y), d.get() + at, x ? x.get() + at : nullptr, 4 * n, stride,
                                              kernel.pairs.data(), kernel.npairs, inv);
            }
            const std::size_t keep = std::size_t(built - (y1 - pad)) * stride;
            const std::size_t from = std::size_t(y1 - pad - base) * stride;
            std::memmove(d.get(), d.get() + from, keep * sizeof(std::uint32_t));
            if (x)
                std::memmove(x.get(), x.get() + from, keep * sizeof(std::uint32_t));
            base = y1 - pad;
            y0 = y1;
        }
    }
}

// Rows first..last for kernels of at most two taps each side: each row is laid into a
// byte line with its border samples, and the sums are taken straight from it, the
// samples of each tap one pixel further along.
void BlurRowsNear(const cPairKernel& kernel, Pixel* pixels, int width, int first, int last, std::int64_t sum,
                  int border)
{
    constexpr int kPad = 2;
    // Past the right border: the rounding of the last 64 bytes.
    std::vector<std::uint8_t> line(4 * std::size_t(width + 2 * kPad) + 64, 0);
    const float inv = 1.0f / static_cast<float>(sum);
    Pixel* l = reinterpret_cast<Pixel*>(line.data()) + kPad;
    const std::uint8_t* c = reinterpret_cast<const std::uint8_t*>(l);
    const std::uint8_t* rows[5] = {c - 8, c - 4, c, c + 4, c + 8};
    for (int y = first; y <= last; ++y) {
        Pixel* row = pixels + std::size_t(y) * width;
        if (y < last) {
            const std::uint8_t* next = reinterpret_cast<const std::uint8_t*>(row + width);
            for (int i = 0; i < 4 * width; i += 64)
                __builtin_prefetch(next + i);
        }
        std::memcpy(l, row, sizeof(Pixel) * std::size_t(width));
        PadLine(l, width, kPad, 1, border);
        nGaussRows::ConvolveNear(reinterpret_cast<std::uint8_t*>(row), rows, 4 * width, kernel.pairs[0], inv);
    }
}

// Columns first..last for kernels of at most two taps each side: strips go down the
// image a row at a time, each row's original bytes held in a ring before the row is
// written over, the sums taken straight from the ring.
void BlurColumnsNear(const cPairKernel& kernel, Pixel* pixels, int width, int height, int first, int last,
                     std::int64_t sum, int border)
{
    constexpr int kStrip = 128;
    constexpr int kRing = 8;
    const int stride = RoundUpTo(4 * kStrip, 64);
    auto ring = Uninitialised<std::uint8_t>(std::size_t(kRing) * stride);
    cStripRows strips(pixels, width, height, border, stride, 2, 3);
    const float inv = 1.0f / static_cast<float>(sum);
    auto slot = [&](int y) { return ring.get() + std::size_t(y & (kRing - 1)) * stride; };
    for (int x0 = first; x0 <= last; x0 += kStrip) {
        const int n = std::min(kStrip, last - x0 + 1);
        strips.Start(x0, n, 4 * n);
        for (int y = -2; y < 2; ++y)
            std::memcpy(slot(y), strips.Row(y), 4 * std::size_t(n));
        for (int y = 0; y < height; ++y) {
            // Row y + 2 is held before row y is written: it is y or below it, or held at Start.
            strips.Prefetch(y + 2);
            std::memcpy(slot(y + 2), strips.Row(y + 2), 4 * std::size_t(n));
            const std::uint8_t* rows[5] = {slot(y - 2), slot(y - 1), slot(y), slot(y + 1), slot(y + 2)};
            nGaussRows::ConvolveNear(strips.Image(y), rows, 4 * n, kernel.pairs[0], inv);
        }
    }
}

// The quad form (nGaussQuads) of the same blur.

// The kernel as quads of weights.
struct cQuadKernel {
    int taps;
    std::vector<std::uint32_t> quads;

    cQuadKernel(const unsigned short* weights, int n)
        : taps(n), quads(std::size_t(nGaussQuads::QuadCount(n)) + 1, 0)
    {
        nGaussQuads::PackQuads(weights, n, quads.data());
    }
    int Radius() const { return taps - 1; }
    int Count() const { return nGaussQuads::QuadCount(taps); }
};

// Rows first..last: each row is laid into a byte line with its border samples, then held
// as quads and convolved a piece at a time, so that the quads stay in the first-level
// cache.
void BlurRowsQuads(nGaussQuads::eForm form, const cQuadKernel& kernel, Pixel* pixels, int width, int first,
                   int last, std::int64_t sum, int border)
{
    const int r = kernel.Radius();
    // The quads of the last elements read 3 pixels past the kernel's reach.
    const int pad = r + 4;
    // Past the right border: the last piece's rounding and LineQuads' 48 bytes.
    std::vector<std::uint8_t> line(4 * std::size_t(width + 2 * pad) + 128, 0);
    const int spread = 16 * (kernel.Count() - 1);
    const int piece = RoundUpTo(std::max(1024, 2 * spread), 64);
    auto held = Uninitialised<std::uint32_t>(std::size_t(piece + spread) + 16);
    std::uint32_t* q = OnCacheLine(held);
    const float inv = 1.0f / static_cast<float>(sum);
    Pixel* l = reinterpret_cast<Pixel*>(line.data()) + pad;
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(l);
    for (int y = first; y <= last; ++y) {
        Pixel* row = pixels + std::size_t(y) * width;
        std::memcpy(l, row, sizeof(Pixel) * std::size_t(width));
        PadLine(l, width, pad, 1, border);
        const std::uint8_t* next = y < last ? reinterpret_cast<const std::uint8_t*>(row + width) : nullptr;
        for (int e = 0; e < 4 * width; e += piece) {
            const int n = std::min(piece, 4 * width - e);
            // The next row is asked for a piece at a time while this one is convolved.
            if (next)
                for (int i = 0; i < n; i += 64)
                    __builtin_prefetch(next + e + i);
            nGaussQuads::LineQuads(form, q, bytes + e - 4 * r, RoundUpTo(n, 64) + spread);
            nGaussQuads::ConvolveLine(form, reinterpret_cast<std::uint8_t*>(row) + e, q, n, 4, kernel.quads.data(),
                                      kernel.taps, sum, inv);
        }
    }
}

// Columns first..last in strips; each strip goes down the image in tiles of rows held as
// quads in the cache. The quads of the rows a tile shares with the next are carried
// over, and every row is held in quads before the tile writes over it.
void BlurColumnsQuads(nGaussQuads::eForm form, const cQuadKernel& kernel, Pixel* pixels, int width, int height,
                      int first, int last, std::int64_t sum, int border)
{
    const int r = kernel.Radius();
    // Quad rows held past a tile's last row: as far as its last quads reach, and at
    // least up to it, so that its rows are held before they are written.
    const int ahead = std::max(0, 4 * (kernel.Count() - 1) - r);
    // Strips as wide as the quads of the rows a tile carries over fill half the budget,
    // tiles as tall as the budget holds then; a pixel is 16 bytes a held row.
    constexpr std::size_t kBudget = 256 * 1024;
    constexpr std::size_t kBytes = 16;
    const std::size_t carried = std::size_t(r + ahead);
    int strip = 128;
    while (strip > 16 && carried * std::size_t(strip) * kBytes > kBudget / 2)
        strip /= 2;
    const int tile = std::max(32, int(kBudget / (std::size_t(strip) * kBytes)) - int(carried));
    const int rows = tile + int(carried);
    // A cache line more than a row of quads: the convolution reads rows four apart, and
    // at a power of two apart they would all fall in the same first-level cache sets.
    const int stride = 4 * strip + 16;
    auto held = Uninitialised<std::uint32_t>(std::size_t(rows) * stride + 16);
    std::uint32_t* q = OnCacheLine(held);
    cStripRows strips(pixels, width, height, border, stride, 4, ahead + 4);
    const float inv = 1.0f / static_cast<float>(sum);
    for (int x0 = first; x0 <= last; x0 += strip) {
        const int n = std::min(strip, last - x0 + 1);
        const int elems = RoundUpTo(4 * n, 64);
        strips.Start(x0, n, elems);
        // Quad rows base .. built - 1 are held.
        int base = -r, built = -r;
        for (int y0 = 0; y0 < height;) {
            const int y1 = std::min(height, y0 + tile);
            for (; built < y1 + ahead; ++built) {
                strips.Prefetch(built + 3);
                nGaussQuads::RowQuads(form, q + std::size_t(built - base) * stride, strips.Row(built),
                                      strips.Row(built + 1), strips.Row(built + 2), strips.Row(built + 3), elems);
            }
            // Sixteen rows at a time (as ConvolveRows groups them), asking for as many rows
            // of the next tile meanwhile.
            for (int y = y0; y < y1; y += 16) {
                const int rows = std::min(16, y1 - y);
                for (int i = 0; i < rows; ++i)
                    strips.PrefetchRow(y + i + tile + ahead + 3);
                nGaussQuads::ConvolveRows(form, strips.Image(y), 4 * std::ptrdiff_t(width),
                                          q + std::size_t(y - r - base) * stride, 4 * n, rows, stride,
                                          kernel.quads.data(), kernel.taps, sum, inv);
            }
            const std::size_t keep = std::size_t(built - (y1 - r)) * stride;
            std::memmove(q, q + std::size_t(y1 - r - base) * stride, keep * sizeof(std::uint32_t));
            base = y1 - r;
            y0 = y1;
        }
    }
}

// Rows first..last for kernels of few quads: each row is laid into a byte line with its
// border samples and run through the chain (nGaussChain), which makes its quads as it goes.
void BlurRowsChain(const cQuadKernel& kernel, Pixel* pixels, int width, int first, int last, std::int64_t sum,
                   int border)
{
    const int r = kernel.Radius();
    const int pad = r + 4;
    // Past the right border: the chain's reads reach 4 r + 64 bytes past the row.
    std::vector<std::uint8_t> line(4 * std::size_t(width + 2 * pad) + 128, 0);
    const float inv = 1.0f / static_cast<float>(sum);
    Pixel* l = reinterpret_cast<Pixel*>(line.data()) + pad;
    for (int y = first; y <= last; ++y) {
        Pixel* row = pixels + std::size_t(y) * width;
        std::memcpy(l, row, sizeof(Pixel) * std::size_t(width));
        PadLine(l, width, pad, 1, border);
        nGaussChain::Line(reinterpret_cast<std::uint8_t*>(row), reinterpret_cast<const std::uint8_t*>(l), 4 * width,
                          kernel.quads.data(), kernel.taps, sum, inv);
    }
}

// Columns first..last for kernels of few quads: strips of columns go down the image in
// tiles of rows, turned into lines, one a column, which run through the chain as rows do
// and are turned back. Line c is held in slot c + 1 and its sums go to slot c, whose line
// the chain is done with. Sample i of a line is row y0 - pad + i of the tile from y0.
void BlurColumnsChain(const cQuadKernel& kernel, Pixel* pixels, int width, int height, int first, int last,
                      std::int64_t sum, int border)
{
    // Columns of a strip: the widest chunk of the pass, so that each row's pixels of a
    // strip are read a tile at a time, a page once.
    constexpr int kStrip = 128;
    const int r = kernel.Radius();
    const int pad = r + 4;
    // Rows of a tile: the lines of a strip fill about half the second-level cache.
    constexpr std::size_t kBudget = 512 * 1024;
    const int most = std::max(4 * pad, int(kBudget / (4 * (kStrip + 1))) - 2 * pad - 16) / 16 * 16;
    const int tile = std::min(height, most);
    // Past the border samples, the chain's reads of up to r + 16 pixels past the column.
    // Slots an odd number of cache lines apart: the lines of a strip fall in different
    // first-level cache sets.
    int stride = RoundUpTo(tile + 2 * pad + 16, 16);
    if (stride / 16 % 2 == 0)
        stride += 16;
    const int strip = std::min(kStrip, last - first + 1);
    auto held = Uninitialised<std::uint32_t>(std::size_t(strip + 1) * stride + 16);
    Pixel* slots = OnCacheLine(held);
    // Read but never written: what lies past a line's border samples.
    for (int c = 0; c <= strip; ++c)
        std::fill(slots + std::size_t(c) * stride + tile + 2 * pad, slots + std::size_t(c + 1) * stride, Pixel(0));
    // Of each line between tiles: its last 2 pad samples, and for a wrapped bottom border
    // rows 0 .. pad - 1 of the column, written over by the first tile.
    const bool tiled = tile < height;
    std::vector<Pixel> carry(tiled ? std::size_t(strip) * 2 * pad : 0);
    std::vector<Pixel> top(tiled && border == kWrap ? std::size_t(strip) * pad : 0);
    // Sums of images larger than the last-level cache go past the caches.
    constexpr std::size_t kStreamBytes = 32 << 20;
    const bool stream = sizeof(Pixel) * std::size_t(width) * std::size_t(height) > kStreamBytes;
    const float inv = 1.0f / static_cast<float>(sum);
    Pixel* lines = slots + stride;
    for (int x0 = first; x0 <= last; x0 += kStrip) {
        const int n = std::min(kStrip, last - x0 + 1);
        Pixel* image = pixels + x0;
        for (int y0 = 0; y0 < height; y0 += tile) {
            const int y1 = std::min(height, y0 + tile);
            // Rows y0 - pad .. y1 + pad - 1 into samples 0 .. y1 - y0 + 2 pad - 1.
            if (!tiled) {
                nPixelLines::ToLines(lines + pad, stride, image, width, height, n);
                for (int c = 0; c < n; ++c)
                    PadLine(lines + std::size_t(c) * stride + pad, height, pad, 1, border);
            } else {
                // The rows above from the last tile, else the top border.
                const int from = y0 == 0 ? 0 : y0 + pad;
                const int to = std::min(height, y1 + pad);
                nPixelLines::ToLines(lines + (from - y0 + pad), stride, image + std::size_t(from) * width, width,
                                     to - from, n);
                if (y0 == 0 && border == kWrap)
                    nPixelLines::ToLines(lines, stride, image + std::size_t(height - pad) * width, width, pad, n);
                for (int c = 0; c < n; ++c) {
                    Pixel* line = lines + std::size_t(c) * stride;
                    if (y0 > 0)
                        std::copy_n(carry.data() + std::size_t(c) * 2 * pad, 2 * pad, line);
                    else if (border == kWrap)
                        std::copy_n(line + pad, pad, top.data() + std::size_t(c) * pad);
                    else
                        std::fill_n(line, pad, border == kExtend ? line[pad] : Pixel(0));
                    // The bottom border: rows height .. y1 + pad - 1.
                    Pixel* below = line + (height - y0 + pad);
                    for (int i = 0; i < y1 + pad - height; ++i)
                        below[i] = border == kWrap ? top[std::size_t(c) * pad + i]
                                   : border == kExtend ? below[-1]
                                                       : Pixel(0);
                }
            }
            for (int c = 0; c < n; ++c) {
                Pixel* line = lines + std::size_t(c) * stride;
                if (y1 < height)
                    std::copy_n(line + (y1 - y0), 2 * pad, carry.data() + std::size_t(c) * 2 * pad);
                nGaussChain::Line(reinterpret_cast<std::uint8_t*>(line - stride + pad),
                                  reinterpret_cast<const std::uint8_t*>(line + pad), 4 * (y1 - y0),
                                  kernel.quads.data(), kernel.taps, sum, inv);
            }
            nPixelLines::FromLines(image + std::size_t(y0) * width, width, slots + pad, stride, y1 - y0, n, stream);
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

namespace {

// Items of a pass a thread takes at a time: a few chunks for each processor, so that one
// held off its processor by other work leaves its share to the others, of at most `most`
// items (the column pass's widest strip) and at least `least`, a multiple of `least`.
int ChunkItems(int items, int least, int most)
{
    const int processors = std::max(1, nOS::nCPUInfo::ProcessorCount());
    const int share = RoundUpTo(std::max(1, items / (4 * processors)), least);
    return std::min(most, share);
}

// Columns the chunks of the column pass are moved back by, so that they start on a cache
// line in every row: none unless all rows start equally far into a line.
int ColumnSkew(const Pixel* pixels, int width)
{
    const int into = int(reinterpret_cast<std::uintptr_t>(pixels) % 64 / 4);
    return width % 16 == 0 ? into : 0;
}

} // namespace

void cFastGauss2::Apply()
{
    if (!mBlock || !mBlock->pixels)
        return;
    if (mRadiusX != 0) {
        mPass = 0;
        CreateTableX();
        if (mTableX) {
            mItems = mBlock->height;
            mChunk = ChunkItems(mItems, 4, 32);
            mSkew = 0;
            mNextChunk.store(0, std::memory_order_relaxed);
            RunMulti(0, mItems - 1);
        }
    }
    if (mRadiusY != 0) {
        mPass = 1;
        CreateTableY();
        if (mTableY) {
            mItems = mBlock->width;
            mChunk = ChunkItems(mItems, 16, 128);
            mSkew = ColumnSkew(mBlock->pixels, mBlock->width);
            mNextChunk.store(0, std::memory_order_relaxed);
            RunMulti(0, mItems - 1);
        }
    }
    mChunk = 0;
}

void cFastGauss2::Run(int first, int last)
{
    for (;;) {
        if (mChunk > 0) {
            const int chunk = mNextChunk.fetch_add(1, std::memory_order_relaxed);
            if (chunk >= (mSkew + mItems + mChunk - 1) / mChunk)
                return;
            first = std::max(0, chunk * mChunk - mSkew);
            last = std::min(mItems, (chunk + 1) * mChunk - mSkew) - 1;
        }
        if (mPass == 0)
            RenderX(first, last);
        else
            RenderY(first, last);
        if (mChunk == 0)
            return;
    }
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
    const nGaussQuads::eForm quads = nGaussQuads::Form();
    if (cPairKernel::Fits(mSumX) && mTapsX <= 3 && nGaussRows::Available(nGaussRows::kAVX512))
        BlurRowsNear(cPairKernel(mTableX, mTapsX), mBlock->pixels, mBlock->width, first, last, mSumX, mBorder);
    else if (cPairKernel::Fits(mSumX) && nGaussChain::Takes(mTapsX))
        BlurRowsChain(cQuadKernel(mTableX, mTapsX), mBlock->pixels, mBlock->width, first, last, mSumX, mBorder);
    else if (cPairKernel::Fits(mSumX) && quads != nGaussQuads::kNone)
        BlurRowsQuads(quads, cQuadKernel(mTableX, mTapsX), mBlock->pixels, mBlock->width, first, last, mSumX,
                      mBorder);
    else if (cPairKernel::Fits(mSumX) && nGaussRows::Available())
        BlurRowsPaired(cPairKernel(mTableX, mTapsX), mBlock->pixels, mBlock->width, first, last, mSumX, mBorder);
    else if (cPairKernel::Fits(mSumX))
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
    const nGaussQuads::eForm quads = nGaussQuads::Form();
    if (cPairKernel::Fits(mSumY) && nGaussChain::Takes(mTapsY) && mTapsY >= nGaussQuads::ColumnTaps())
        BlurColumnsChain(cQuadKernel(mTableY, mTapsY), mBlock->pixels, mBlock->width, mBlock->height, first, last,
                         mSumY, mBorder);
    else if (cPairKernel::Fits(mSumY) && quads != nGaussQuads::kNone &&
             (mTapsY >= nGaussQuads::ColumnTaps() || !nGaussRows::Available()))
        BlurColumnsQuads(quads, cQuadKernel(mTableY, mTapsY), mBlock->pixels, mBlock->width, mBlock->height, first,
                         last, mSumY, mBorder);
    else if (cPairKernel::Fits(mSumY) && mTapsY <= 3 && nGaussRows::Available(nGaussRows::kAVX512))
        BlurColumnsNear(cPairKernel(mTableY, mTapsY), mBlock->pixels, mBlock->width, mBlock->height, first, last,
                        mSumY, mBorder);
    else if (cPairKernel::Fits(mSumY) && nGaussRows::Available())
        BlurColumnsPaired(cPairKernel(mTableY, mTapsY), mBlock->pixels, mBlock->width, mBlock->height, first, last,
                          mSumY, mBorder);
    else if (cPairKernel::Fits(mSumY))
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
