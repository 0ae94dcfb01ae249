#include "display/displayarea.h"

#include "display/displayarea_avx2.h"
#include "display/displayarea_avx512.h"

#include "blend/blendpixels.h"
#include "blend/rowisa.h"
#include "core/widevectors.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Sample offset of nearest sampling: a centre exactly between two pixels takes the right one.
constexpr double kNear = 0.50000001;
constexpr double kOne32 = 4294967296.0; // 1 in 32.32 fixed point

// The four neighbours at r0[0], r0[1], r1[0], r1[1] weighed by fx and fy (0 ... 256).
inline Pixel Bilerp(Pixel const* r0, Pixel const* r1, int fx, int fy)
{
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(r0)), z);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(r1)), z);
    // Each sum stays within 255 * 256 + 128.
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(short(256 - fy))),
                              _mm_mullo_epi16(b, _mm_set1_epi16(short(fy))));
    v = _mm_srli_epi16(_mm_add_epi16(v, half), 8);
    __m128i w = _mm_cvtsi32_si128((fx << 16) | (256 - fx));
    w = _mm_unpacklo_epi16(w, w);
    w = _mm_unpacklo_epi32(w, w);
    __m128i h = _mm_mullo_epi16(v, w);
    h = _mm_add_epi16(h, _mm_srli_si128(h, 8));
    h = _mm_srli_epi16(_mm_add_epi16(h, half), 8);
    return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
#else
    Pixel out = 0;
    for (int s = 0; s < 32; s += 8) {
        const unsigned top = (((r0[0] >> s) & 0xffu) * unsigned(256 - fy) + ((r1[0] >> s) & 0xffu) * unsigned(fy) + 128) >> 8;
        const unsigned top1 = (((r0[1] >> s) & 0xffu) * unsigned(256 - fy) + ((r1[1] >> s) & 0xffu) * unsigned(fy) + 128) >> 8;
        out |= Pixel((top * unsigned(256 - fx) + top1 * unsigned(fx) + 128) >> 8) << s;
    }
    return out;
#endif
}

// The rows r0 and r1 mixed by fy (0 ... 256) into n pixels of v, rounded.
void MixRows(Pixel const* r0, Pixel const* r1, Pixel* v, int n, int fy)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i w0 = _mm_set1_epi16(short(256 - fy)), w1 = _mm_set1_epi16(short(fy));
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(r0 + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(r1 + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, z), w0), _mm_mullo_epi16(_mm_unpacklo_epi8(b, z), w1));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, z), w0), _mm_mullo_epi16(_mm_unpackhi_epi8(b, z), w1));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        Pixel out = 0;
        for (int s = 0; s < 32; s += 8)
            out |= Pixel((((r0[i] >> s) & 0xffu) * unsigned(256 - fy) + ((r1[i] >> s) & 0xffu) * unsigned(fy) + 128) >> 8)
                   << s;
        v[i] = out;
    }
}

// The pixels p[0] and p[1] mixed by fx (0 ... 256), rounded.
inline Pixel MixPair(Pixel const* p, int fx)
{
#if defined(__SSE2__)
    const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(p)), _mm_setzero_si128());
    __m128i w = _mm_cvtsi32_si128((fx << 16) | (256 - fx));
    w = _mm_unpacklo_epi16(w, w);
    w = _mm_unpacklo_epi32(w, w);
    __m128i h = _mm_mullo_epi16(v, w);
    h = _mm_add_epi16(h, _mm_srli_si128(h, 8));
    h = _mm_srli_epi16(_mm_add_epi16(h, _mm_set1_epi16(128)), 8);
    return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
#else
    Pixel out = 0;
    for (int s = 0; s < 32; s += 8)
        out |= Pixel((((p[0] >> s) & 0xffu) * unsigned(256 - fx) + ((p[1] >> s) & 0xffu) * unsigned(fx) + 128) >> 8) << s;
    return out;
#endif
}

// Output columns per pass of the row-pair cache, and the source pixels it holds.
constexpr int kChunk = 256;
constexpr int kCache = 1024;

// A source position in 1/256 steps, within 0 ... last * 256, as the left (top) pixel and
// its weight: the left pixel stays below `last` so that its neighbour exists.
inline void Split(long long s8, int last, int& i, int& f)
{
    s8 = std::clamp(s8, 0LL, (long long)last * 256);
    i = std::min(int(s8 >> 8), last - 1);
    f = int(s8 - (long long)i * 256);
}

inline long long Fixed8(double v)
{
    return (long long)std::floor(std::clamp(v * 256.0, -1e12, 1e12) + 0.5);
}

inline long long Fixed32(double v)
{
    return (long long)std::floor(std::clamp(v, -1e6, 1e6) * kOne32 + 0.5);
}

// Rotated rows: pixels per run of fixed-point stepping, the largest source side and
// the largest step (source pixels per display pixel) whose positions, a run before
// and after, fit 16.16 in an int.
constexpr int kRun = 64;
constexpr int kFixed16Limit = 16000;
constexpr double kFixed16Step = 64;

inline int Fixed16(double v)
{
    // The floor from a truncation (floor itself is a library call on the base instruction
    // set); the value lies well within an int.
    const double s = std::min(std::max(v, -30000.0), 30000.0) * 65536.0 + 0.5;
    const int t = int(s);
    return t - (s < double(t));
}

inline int Truncate(double v, int last)
{
    return !(v >= 0) ? 0 : int(std::min(v, double(last)));
}

} // namespace

cDisplayArea::cDisplayArea(RGBABlock const* source, RGBABlock* dest, int x, int y, int w, int h, bool filtered,
                           nGeometry::cContext2D const& toSource, int fade, std::vector<std::int32_t>& columns,
                           bool fillOutside, Pixel background)
    : mDest(dest), mX(x), mY(y), mW(w), mH(h), mFiltered(filtered), mM(toSource.Matrix()),
      mSourceWidth(source->width), mSourceHeight(source->height), mSourcePixels(source->pixels), mFade(fade),
      mFillOutside(fillOutside), mBackground(background)
{
    // A source of one pixel across has no neighbour to weigh: sampled nearest.
    if (mSourceWidth < 2 || mSourceHeight < 2)
        mFiltered = false;
    mAxis = mM.m01 == 0 && mM.m10 == 0;
    mAvx2 = nRowIsa::Level() == nRowIsa::kAVX2 && nDisplayAvx2::Built();
    mAvx512 = mAvx2 && nWideVectors::Enabled() && nDisplayAvx512::Available();
    mFixed16 = mSourceWidth <= kFixed16Limit && mSourceHeight <= kFixed16Limit && std::fabs(mM.m00) <= kFixed16Step &&
               std::fabs(mM.m10) <= kFixed16Step;
    if (mFixed16) {
        mDX = int(std::lround(mM.m00 * 65536));
        mDY = int(std::lround(mM.m10 * 65536));
    }
    if (!mAxis || mW < 1)
        return;
    const int lastX = mSourceWidth - 1;
    if (!mFiltered) {
        columns.resize(std::size_t(mW));
        for (int i = 0; i < mW; ++i)
            columns[std::size_t(i)] = Truncate(mM.m00 * (mX + i + kNear) + mM.m02, lastX);
    } else {
        columns.resize(2 * std::size_t(mW));
        for (int i = 0; i < mW; ++i) {
            int ix, fx;
            Split(Fixed8(mM.m00 * (mX + i + 0.5) + mM.m02 - 0.5), lastX, ix, fx);
            columns[2 * std::size_t(i)] = ix;
            columns[2 * std::size_t(i) + 1] = fx;
        }
    }
    mColumns = columns.data();
}

void cDisplayArea::Apply()
{
    RunMulti(mY, mY + mH - 1);
}

bool cDisplayArea::Span(int r, int& c0, int& c1) const
{
    const double SW = mSourceWidth, SH = mSourceHeight;
    const double ry = r + 0.5;
    auto inside = [&](int c) {
        const double t = c + 0.5;
        const double x = mM.m00 * t + mM.m01 * ry + mM.m02, y = mM.m10 * t + mM.m11 * ry + mM.m12;
        return x >= 0 && y >= 0 && x < SW && y < SH;
    };
    // The map is affine: the inside column centres t form one interval, found from the
    // two axes and then settled column by column with the exact test.
    double lo = mX + 0.5, hi = mX + mW - 0.5;
    auto limit = [&](double a, double d, double S) {
        if (d == 0) {
            if (!(a >= 0 && a < S))
                hi = lo - 10;
            return;
        }
        double t0 = -a / d, t1 = (S - a) / d;
        if (d < 0)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    limit(mM.m01 * ry + mM.m02, mM.m00, SW);
    limit(mM.m11 * ry + mM.m12, mM.m10, SH);
    if (!(lo <= hi + 4))
        return false;
    const double first = mX, last = mX + mW - 1;
    c0 = int(std::clamp(std::floor(lo - 0.5) - 2, first, last));
    c1 = int(std::clamp(std::ceil(hi - 0.5) + 2, first, last));
    while (c0 <= c1 && !inside(c0))
        ++c0;
    while (c1 >= c0 && !inside(c1))
        --c1;
    return c0 <= c1;
}

int cDisplayArea::Row(int r, int c0, int c1) const
{
    Pixel* out = mDest->pixels + std::size_t(r) * mDest->width;
    const int lastX = mSourceWidth - 1, lastY = mSourceHeight - 1;
    const std::size_t SW = std::size_t(mSourceWidth);
    int key = -1;
    if (!mFiltered) {
        if (mAxis) {
            const int iy = Truncate(mM.m11 * (r + kNear) + mM.m12, lastY);
            Pixel const* src = mSourcePixels + std::size_t(iy) * SW;
            std::int32_t const* col = mColumns - mX;
            if (mAvx2)
                nDisplayAvx2::NearestRow(src, lastX, col + c0, out + c0, c1 - c0 + 1);
            else
                for (int c = c0; c <= c1; ++c)
                    out[c] = src[col[c]];
            key = iy;
        } else {
            const double t = c0 + kNear, ry = r + kNear;
            long long X = Fixed32(mM.m00 * t + mM.m01 * ry + mM.m02), Y = Fixed32(mM.m10 * t + mM.m11 * ry + mM.m12);
            const long long DX = Fixed32(mM.m00), DY = Fixed32(mM.m10);
            for (int c = c0; c <= c1; ++c, X += DX, Y += DY) {
                const int ix = int(std::clamp(X >> 32, 0LL, (long long)lastX));
                const int iy = int(std::clamp(Y >> 32, 0LL, (long long)lastY));
                out[c] = mSourcePixels[std::size_t(iy) * SW + std::size_t(ix)];
            }
        }
    } else if (mAxis) {
        int iy, fy;
        Split(Fixed8(mM.m11 * (r + 0.5) + mM.m12 - 0.5), lastY, iy, fy);
        Pixel const* row0 = mSourcePixels + std::size_t(iy) * SW;
        Pixel const* row1 = row0 + SW;
        std::int32_t const* col = mColumns - 2 * std::ptrdiff_t(mX);
        // The two source rows are mixed once over the columns a chunk reads, then each
        // output pixel mixes two neighbours of that row.
        alignas(16) Pixel cache[kCache];
        for (int cs = c0; cs <= c1; cs += kChunk) {
            const int ce = std::min(c1, cs + kChunk - 1);
            const int a = std::min(col[2 * cs], col[2 * ce]), b = std::max(col[2 * cs], col[2 * ce]) + 1;
            if (b - a + 1 > kCache) {
                for (int c = cs; c <= ce; ++c) {
                    const int ix = col[2 * c], fx = col[2 * c + 1];
                    out[c] = Bilerp(row0 + ix, row1 + ix, fx, fy);
                }
                continue;
            }
            Pixel const* mixed = row0 + a;
            if (fy != 0) {
                if (mAvx512)
                    nDisplayAvx512::MixRows(row0 + a, row1 + a, cache, b - a + 1, fy);
                else if (mAvx2)
                    nDisplayAvx2::MixRows(row0 + a, row1 + a, cache, b - a + 1, fy);
                else
                    MixRows(row0 + a, row1 + a, cache, b - a + 1, fy);
                mixed = cache;
            }
            if (mAvx512)
                nDisplayAvx512::MixPairs(mixed, a, b - a + 1, col + 2 * cs, out + cs, ce - cs + 1);
            else if (mAvx2)
                nDisplayAvx2::MixPairs(mixed, a, b - a + 1, col + 2 * cs, out + cs, ce - cs + 1);
            else
                for (int c = cs; c <= ce; ++c)
                    out[c] = MixPair(mixed + (col[2 * c] - a), col[2 * c + 1]);
        }
    } else if (mFixed16) {
        // Runs start at whole multiples of kRun columns, so that a pixel's position
        // depends on its place only, whatever the rectangle refreshed.
        for (int cs = c0; cs <= c1;) {
            const int ce = std::min(cs - ((cs % kRun) + kRun) % kRun + kRun - 1, c1);
            BilinearRun(r, cs, ce);
            cs = ce + 1;
        }
    } else {
        // Rotated, beyond the reach of 16.16 positions.
        const double t = c0 + 0.5, ry = r + 0.5;
        long long X = Fixed32(mM.m00 * t + mM.m01 * ry + mM.m02 - 0.5);
        long long Y = Fixed32(mM.m10 * t + mM.m11 * ry + mM.m12 - 0.5);
        const long long DX = Fixed32(mM.m00), DY = Fixed32(mM.m10);
        constexpr long long kHalf = 1LL << 23;
        for (int c = c0; c <= c1; ++c, X += DX, Y += DY) {
            int ix, fx, iy, fy;
            Split((X + kHalf) >> 24, lastX, ix, fx);
            Split((Y + kHalf) >> 24, lastY, iy, fy);
            Pixel const* row0 = mSourcePixels + std::size_t(iy) * SW + std::size_t(ix);
            out[c] = Bilerp(row0, row0 + SW, fx, fy);
        }
    }
    if (mFade <= 254)
        BlendPixels_Fade(out + c0, c1 - c0 + 1, static_cast<unsigned short>(std::max(mFade, 0)));
    return key;
}

void cDisplayArea::RunStart(int r, int cs, int& X, int& Y, int& DX, int& DY) const
{
    // Positions in 16.16 fixed point from the exact map at the run's first column.
    const int cb = cs - ((cs % kRun) + kRun) % kRun;
    const double t = cb + 0.5, ry = r + 0.5;
    DX = mDX;
    DY = mDY;
    X = Fixed16(mM.m00 * t + mM.m01 * ry + mM.m02 - 0.5) + (cs - cb) * DX;
    Y = Fixed16(mM.m10 * t + mM.m11 * ry + mM.m12 - 0.5) + (cs - cb) * DY;
}

void cDisplayArea::BlockStarts(int top, int n, int cb, int* X, int* Y) const
{
    // As RunStart, term by term in the same order.
    const double t = cb + 0.5, ax = mM.m00 * t, ay = mM.m10 * t;
    if (mAvx512)
        return nDisplayAvx512::RowStarts(ax, ay, mM.m01, mM.m11, mM.m02, mM.m12, top, n, X, Y);
    for (int k = 0; k < n; ++k) {
        const double ry = double(top + k) + 0.5;
        X[k] = Fixed16(ax + mM.m01 * ry + mM.m02 - 0.5);
        Y[k] = Fixed16(ay + mM.m11 * ry + mM.m12 - 0.5);
    }
}

void cDisplayArea::BilinearRun(int r, int cs, int ce) const
{
    int X, Y, DX, DY;
    RunStart(r, cs, X, Y, DX, DY);
    const int n = ce - cs + 1;
    const int lastX = mSourceWidth - 1, lastY = mSourceHeight - 1;
    Pixel* o = mDest->pixels + std::size_t(r) * mDest->width + cs;
    if (mAvx512) {
        nDisplayAvx512::BilinearRun(mSourcePixels, mSourceWidth, lastX, lastY, X, Y, DX, DY, o, n);
        return;
    }
    if (mAvx2) {
        nDisplayAvx2::BilinearRun(mSourcePixels, mSourceWidth, lastX, lastY, X, Y, DX, DY, o, n);
        return;
    }
    const int maxX = lastX * 256, maxY = lastY * 256;
    const std::size_t SW = std::size_t(mSourceWidth);
    for (int j = 0; j < n; ++j) {
        const int sx = std::clamp((X + j * DX + 128) >> 8, 0, maxX);
        const int sy = std::clamp((Y + j * DY + 128) >> 8, 0, maxY);
        const int ix = std::min(sx >> 8, lastX - 1), iy = std::min(sy >> 8, lastY - 1);
        Pixel const* p = mSourcePixels + std::size_t(iy) * SW + std::size_t(ix);
        o[j] = Bilerp(p, p + SW, sx - (ix << 8), sy - (iy << 8));
    }
}

void cDisplayArea::Run(int first, int last)
{
    if (mFiltered && !mAxis && mFixed16)
        return RunRotated(first, last);
    // Rows of a magnified unrotated view that read the same source row repeat the row above.
    int prevKey = -1, p0 = 0, p1 = -1;
    for (int r = first; r <= last; ++r) {
        Pixel* out = mDest->pixels + std::size_t(r) * mDest->width;
        int c0, c1;
        if (!Span(r, c0, c1)) {
            if (mFillOutside)
                std::fill(out + mX, out + mX + mW, mBackground);
            prevKey = -1;
            continue;
        }
        if (mFillOutside) {
            std::fill(out + mX, out + c0, mBackground);
            std::fill(out + c1 + 1, out + mX + mW, mBackground);
        }
        if (prevKey >= 0 && c0 == p0 && c1 == p1 &&
            Truncate(mM.m11 * (r + kNear) + mM.m12, mSourceHeight - 1) == prevKey) {
            std::memcpy(out + c0, out - mDest->width + c0, sizeof(Pixel) * std::size_t(c1 - c0 + 1));
            continue;
        }
        prevKey = Row(r, c0, c1);
        p0 = c0;
        p1 = c1;
    }
}

void cDisplayArea::Prefetch(int top, int n, int cb) const
{
    // The block's corners in source positions (as the samples take them, half a pixel up
    // and left); source row y is read by the samples lying between y - 1 and y + 1.
    double px[4], py[4];
    for (int k = 0; k < 4; ++k) {
        const double t = cb + (k == 1 || k == 2 ? kRun : 0), ry = top + (k >= 2 ? n : 0);
        px[k] = mM.m00 * t + mM.m01 * ry + mM.m02 - 0.5;
        py[k] = mM.m10 * t + mM.m11 * ry + mM.m12 - 0.5;
    }
    const double top0 = std::min({py[0], py[1], py[2], py[3]}), bottom0 = std::max({py[0], py[1], py[2], py[3]});
    if (!(top0 > -1e6 && bottom0 < 1e6))
        return;
    const int y0 = std::max(0, int(std::floor(top0))), y1 = std::min(mSourceHeight - 1, int(std::floor(bottom0)) + 1);
    // A block that spreads over that many rows reads too little of each for fetching ahead.
    if (y1 - y0 > 256)
        return;
    for (int y = y0; y <= y1; ++y) {
        const double a = y - 1, b = y + 1;
        double lo = 1e300, hi = -1e300;
        for (int k = 0; k < 4; ++k) {
            const int l = (k + 1) & 3;
            if (py[k] >= a && py[k] <= b) {
                lo = std::min(lo, px[k]);
                hi = std::max(hi, px[k]);
            }
            for (double e : {a, b})
                if ((py[k] - e) * (py[l] - e) < 0) {
                    const double x = px[k] + (e - py[k]) * (px[l] - px[k]) / (py[l] - py[k]);
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        }
        if (!(lo <= hi))
            continue;
        const int x0 = std::clamp(int(std::floor(lo)), 0, mSourceWidth - 1);
        const int x1 = std::clamp(int(std::floor(hi)) + 1, 0, mSourceWidth - 1);
        Pixel const* row = mSourcePixels + std::size_t(y) * std::size_t(mSourceWidth);
        auto line = [](Pixel const* p) { return reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(63); };
        for (std::uintptr_t at = line(row + x0); at <= line(row + x1); at += 64)
            __builtin_prefetch(reinterpret_cast<void const*>(at), 0, 3);
    }
}

void cDisplayArea::RunRotated(int first, int last)
{
    // A rotated row crosses many source rows, each on pages of its own: rows are done in
    // groups, a run of columns at a time across the group, so that the source read stays
    // small. The runs are those Row makes, so every pixel is the same.
    constexpr int kGroup = 16;
    int c0[kGroup], c1[kGroup];
    for (int top = first; top <= last; top += kGroup) {
        const int n = std::min(kGroup, last - top + 1);
        int lo = mX + mW, hi = mX - 1;
        for (int k = 0; k < n; ++k) {
            Pixel* out = mDest->pixels + std::size_t(top + k) * mDest->width;
            if (!Span(top + k, c0[k], c1[k])) {
                c0[k] = 0;
                c1[k] = -1;
                if (mFillOutside)
                    std::fill(out + mX, out + mX + mW, mBackground);
                continue;
            }
            if (mFillOutside) {
                std::fill(out + mX, out + c0[k], mBackground);
                std::fill(out + c1[k] + 1, out + mX + mW, mBackground);
            }
            lo = std::min(lo, c0[k]);
            hi = std::max(hi, c1[k]);
        }
        const int first = lo - ((lo % kRun) + kRun) % kRun;
        if (first <= hi)
            Prefetch(top, n, first);
        for (int cb = first; cb <= hi; cb += kRun) {
            if (cb + kRun <= hi) {
                // The next block's source lines, and its destination lines to be written.
                Prefetch(top, n, cb + kRun);
                const int end = std::min(cb + 2 * kRun - 1, hi);
                for (int k = 0; k < n; ++k) {
                    Pixel const* q = mDest->pixels + std::size_t(top + k) * std::size_t(mDest->width);
                    for (int i = cb + kRun; i <= end; i += 16)
                        __builtin_prefetch(q + i, 1, 3);
                }
            }
            if (mAvx512) {
                // The group's runs of this block in one call.
                BilinearRunAt runs[kGroup];
                int X[kGroup], Y[kGroup];
                BlockStarts(top, n, cb, X, Y);
                int count = 0;
                for (int k = 0; k < n; ++k) {
                    const int cs = std::max(cb, c0[k]), ce = std::min(cb + kRun - 1, c1[k]);
                    if (cs > ce)
                        continue;
                    BilinearRunAt& at = runs[count++];
                    at.X = X[k] + (cs - cb) * mDX;
                    at.Y = Y[k] + (cs - cb) * mDY;
                    at.out = mDest->pixels + std::size_t(top + k) * mDest->width + cs;
                    at.n = ce - cs + 1;
                }
                nDisplayAvx512::BilinearRuns(mSourcePixels, mSourceWidth, mSourceWidth - 1, mSourceHeight - 1, mDX, mDY,
                                             runs, count);
                continue;
            }
            for (int k = 0; k < n; ++k) {
                const int cs = std::max(cb, c0[k]), ce = std::min(cb + kRun - 1, c1[k]);
                if (cs <= ce)
                    BilinearRun(top + k, cs, ce);
            }
        }
        if (mFade <= 254)
            for (int k = 0; k < n; ++k)
                if (c0[k] <= c1[k])
                    BlendPixels_Fade(mDest->pixels + std::size_t(top + k) * mDest->width + c0[k], c1[k] - c0[k] + 1,
                                     static_cast<unsigned short>(std::max(mFade, 0)));
    }
}
