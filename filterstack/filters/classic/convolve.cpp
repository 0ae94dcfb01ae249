#include "filterstack/filters/classic/convolve.h"

#include "blend/rowisa.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

namespace nClassicConvolve {

constexpr int kChunk = 256;

// Entries of the matrix an N x N convolution uses, row-major.
template <int N>
void UsedEntries(int const* matrix, int* used)
{
    constexpr int kFirst = N == 3 ? 6 : 0;
    for (int k = 0; k < N; ++k)
        for (int j = 0; j < N; ++j)
            used[k * N + j] = matrix[kFirst + 5 * k + j];
}

template <int N>
std::int64_t Divisor(int const* used)
{
    std::int64_t d = 0;
    for (int i = 0; i < N * N; ++i)
        d += used[i];
    return d == 0 ? 1 : d;
}

// Whether every sum fits 32 bits: the entries' magnitudes times 255.
template <int N>
bool Fits32(int const* used)
{
    std::int64_t bound = 0;
    for (int i = 0; i < N * N; ++i)
        bound += std::llabs(std::int64_t(used[i]));
    return bound * 255 <= std::numeric_limits<std::int32_t>::max();
}

inline unsigned Clamp255(std::int64_t q)
{
    return unsigned(std::clamp<std::int64_t>(q, 0, 255));
}

// s / d truncated toward zero, limited to 0 .. 255. The quotient of two integers
// below 2^53 is rounded once; near any value up to 256 it lies further than
// that rounding from the next integer, so truncating it is exact.
inline unsigned Quotient(std::int64_t s, double d)
{
    const double q = double(s) / d;
    return q <= 0.0 ? 0u : q >= 255.0 ? 255u : unsigned(q);
}

inline Pixel Premultiplied(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, nUnmultiply::PremultiplyByte(r, a), nUnmultiply::PremultiplyByte(g, a),
                        nUnmultiply::PremultiplyByte(b, a));
}

template <int N, class Acc>
void CalcRow(cConvolveRows const& rows, int const* used, Pixel* out, int width, std::int64_t divisor)
{
    Acc acc[3][kChunk];
    const double d = double(divisor);
    for (int x0 = 0; x0 < width; x0 += kChunk) {
        const int n = std::min(kChunk, width - x0);
        for (int c = 0; c < 3; ++c) {
            Acc* a = acc[c];
            std::fill(a, a + n, Acc(0));
            for (int k = 0; k < N; ++k)
                for (int j = 0; j < N; ++j) {
                    const Acc coef = Acc(used[k * N + j]);
                    if (coef == 0)
                        continue;
                    std::uint8_t const* p = rows.plane[k][c] + x0 + j;
                    for (int i = 0; i < n; ++i)
                        a[i] += coef * Acc(p[i]);
                }
        }
        Pixel* o = out + x0;
        if (divisor == 1) {
            for (int i = 0; i < n; ++i) {
                const unsigned alpha = nPixel::Alpha(o[i]);
                o[i] = alpha == 0 ? 0
                                  : Premultiplied(alpha, Clamp255(acc[0][i]), Clamp255(acc[1][i]),
                                                  Clamp255(acc[2][i]));
            }
        } else {
            for (int i = 0; i < n; ++i) {
                const unsigned alpha = nPixel::Alpha(o[i]);
                o[i] = alpha == 0 ? 0
                                  : Premultiplied(alpha, Quotient(acc[0][i], d), Quotient(acc[1][i], d),
                                                  Quotient(acc[2][i], d));
            }
        }
    }
}

// Whether the 32-bit row also finds every quotient: 257 times the divisor
// fits 32 bits, as the one-step corrections below multiply by at most 257.
inline bool DividesIn32(std::int64_t divisor)
{
    return 257 * std::llabs(divisor) <= std::numeric_limits<std::int32_t>::max();
}

// Sums that fit 32 bits, all taps of a pixel at once (loops the compiler
// vectorises). The quotient comes from a float reciprocal, within one of the
// truncated one, and is then put right by one integer step either way.
template <int N>
[[gnu::always_inline]] inline void CalcRow32(cConvolveRows const& rows, int const* used, Pixel* out, int width,
                                             std::int64_t divisor)
{
    std::int32_t coef[N * N];
    const std::int32_t sign = divisor < 0 ? -1 : 1;
    for (int i = 0; i < N * N; ++i)
        coef[i] = sign * used[i];
    const std::int32_t d = std::int32_t(sign * divisor);
    const float inv = 1.0f / float(d);
    std::uint8_t q[3][kChunk];
    for (int x0 = 0; x0 < width; x0 += kChunk) {
        const int n = std::min(kChunk, width - x0);
        for (int c = 0; c < 3; ++c) {
            std::uint8_t const* src[N];
            for (int k = 0; k < N; ++k)
                src[k] = rows.plane[k][c] + x0;
            std::uint8_t* __restrict qc = q[c];
            for (int i = 0; i < n; ++i) {
                std::int32_t s = 0;
                for (int k = 0; k < N; ++k)
                    for (int j = 0; j < N; ++j)
                        s += coef[k * N + j] * std::int32_t(src[k][i + j]);
                const float f = std::clamp(float(s) * inv, -1.0f, 256.0f);
                std::int32_t t = std::int32_t(f);
                t -= t * d > s ? 1 : 0;
                t += (t + 1) * d <= s ? 1 : 0;
                qc[i] = std::uint8_t(std::clamp(t, 0, 255));
            }
        }
        // Alpha 0 premultiplies every colour to 0, as it must stay.
        Pixel* __restrict o = out + x0;
        for (int i = 0; i < n; ++i) {
            const unsigned alpha = nPixel::Alpha(o[i]);
            o[i] = Premultiplied(alpha, q[0][i], q[1][i], q[2][i]);
        }
    }
}

// The same row built for the processor's baseline and for AVX2.
template <int N>
void CalcRow32Base(cConvolveRows const& rows, int const* used, Pixel* out, int width, std::int64_t divisor)
{
    CalcRow32<N>(rows, used, out, width, divisor);
}

#if defined(__x86_64__)
template <int N>
[[gnu::target("avx2")]] void CalcRow32AVX2(cConvolveRows const& rows, int const* used, Pixel* out, int width,
                                           std::int64_t divisor)
{
    CalcRow32<N>(rows, used, out, width, divisor);
}
#endif

template <int N>
void Calc(cConvolveRows const& rows, int const* matrix, Pixel* out, int width, std::int64_t divisor)
{
    int used[N * N];
    UsedEntries<N>(matrix, used);
    if (Fits32<N>(used) && DividesIn32(divisor)) {
#if defined(__x86_64__)
        bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
        if (avx2) {
            CalcRow32AVX2<N>(rows, used, out, width, divisor);
            return;
        }
#endif
        CalcRow32Base<N>(rows, used, out, width, divisor);
    } else
        CalcRow<N, std::int64_t>(rows, used, out, width, divisor);
}

// The straight colour of one row into three planes: c x 255 / a truncated,
// limited to 255, and 0 for alpha 0, as nUnmultiply's table gives it. Float
// division is exact here: c x 255 is below 2^16, and a quotient that is not
// an integer lies at least 1 / a from one.
[[gnu::always_inline]] inline void StraightRowOf(Pixel const* __restrict src, int w, std::uint8_t* __restrict r,
                                                 std::uint8_t* __restrict g, std::uint8_t* __restrict b)
{
    for (int x = 0; x < w; ++x) {
        const Pixel p = src[x];
        const std::int32_t alpha = std::int32_t(nPixel::Alpha(p));
        const float a = float(alpha + (alpha == 0));
        const std::int32_t keep = alpha == 0 ? 0 : 255;
        const std::int32_t cr = std::int32_t(float(std::int32_t(nPixel::Red(p)) * 255) / a);
        const std::int32_t cg = std::int32_t(float(std::int32_t(nPixel::Green(p)) * 255) / a);
        const std::int32_t cb = std::int32_t(float(std::int32_t(nPixel::Blue(p)) * 255) / a);
        r[x] = std::uint8_t(std::min(cr, 255) & keep);
        g[x] = std::uint8_t(std::min(cg, 255) & keep);
        b[x] = std::uint8_t(std::min(cb, 255) & keep);
    }
}

void StraightRowBase(Pixel const* src, int w, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b)
{
    StraightRowOf(src, w, r, g, b);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void StraightRowAVX2(Pixel const* src, int w, std::uint8_t* r, std::uint8_t* g,
                                             std::uint8_t* b)
{
    StraightRowOf(src, w, r, g, b);
}
#endif

void StraightRow(Pixel const* src, int w, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b)
{
#if defined(__x86_64__)
    bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
    if (avx2) {
        StraightRowAVX2(src, w, r, g, b);
        return;
    }
#endif
    StraightRowBase(src, w, r, g, b);
}

template <int N>
int Execute(RGBABlock* block, int const* matrix)
{
    if (!block || !block->pixels || !block->rows || block->width <= 0 || block->height <= 0 || !matrix)
        return 0;
    constexpr int kBorder = N / 2;
    const int w = block->width, h = block->height;
    const std::size_t stride = std::size_t(w) + 2 * kBorder;
    std::size_t const bytes = stride * 3 * std::size_t(h);
    cBlockBuffer const straight(bytes);
    if (straight.Empty()) {
        WarnMemoryRefused(bytes, w, h);
        return -1;
    }
    auto plane = [&](int y, int c) { return straight.Data() + (std::size_t(y) * 3 + std::size_t(c)) * stride; };

    // Straight colour of every row, its edge pixels repeated into the borders.
    nFilterStack::ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel const* src = block->rows[y];
            std::uint8_t* r = plane(y, 0) + kBorder;
            std::uint8_t* g = plane(y, 1) + kBorder;
            std::uint8_t* b = plane(y, 2) + kBorder;
            StraightRow(src, w, r, g, b);
            for (std::uint8_t* row : {r, g, b})
                for (int i = 1; i <= kBorder; ++i) {
                    row[-i] = row[0];
                    row[w - 1 + i] = row[w - 1];
                }
        }
    });

    int used[N * N];
    UsedEntries<N>(matrix, used);
    const std::int64_t divisor = Divisor<N>(used);
    nFilterStack::ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            cConvolveRows rows;
            for (int k = 0; k < N; ++k) {
                const int sy = std::clamp(y + k - kBorder, 0, h - 1);
                for (int c = 0; c < 3; ++c)
                    rows.plane[k][c] = plane(sy, c);
            }
            Calc<N>(rows, matrix, block->rows[y], w, divisor);
        }
    });
    return 0;
}

} // namespace nClassicConvolve

int ExecuteF33_2(RGBABlock* block, int const* matrix)
{
    return nClassicConvolve::Execute<3>(block, matrix);
}

int ExecuteF55_2(RGBABlock* block, int const* matrix)
{
    return nClassicConvolve::Execute<5>(block, matrix);
}

void CalcF33_2(cConvolveRows const& rows, int const* matrix, Pixel* out, int width, std::int64_t divisor)
{
    nClassicConvolve::Calc<3>(rows, matrix, out, width, divisor == 0 ? 1 : divisor);
}

void CalcF55_2(cConvolveRows const& rows, int const* matrix, Pixel* out, int width, std::int64_t divisor)
{
    nClassicConvolve::Calc<5>(rows, matrix, out, width, divisor == 0 ? 1 : divisor);
}
