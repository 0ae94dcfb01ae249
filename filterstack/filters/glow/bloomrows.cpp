#include "filterstack/filters/glow/bloomrows.h"

#include "blend/blendingmodes.h"
#include "core/cpuinfo.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/glow/bloompixel.h"
#include "raster/fieldrows.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BLOOM_X86 1
#endif

namespace nFilterStack::nBloom {

namespace {

// One pixel unmultiplied, through the tables, premultiplied again.
template <bool kLight, bool kSpread>
inline Pixel Adjusted(Pixel v, unsigned char const* light, unsigned char const* spread)
{
    using nUnmultiply::PremultiplyByte;
    using nUnmultiply::UnmultiplyByte;
    unsigned const a = nPixel::Alpha(v);
    if (a == 255) {
        // Unmultiplying and premultiplying by 255 keep every byte.
        if constexpr (kLight)
            v = ThroughRGBTable(v, light);
        if constexpr (kSpread)
            v = ThroughSaturationTable(v, spread);
        return v;
    }
    if (a == 0)
        return 0; // premultiplying by 0 leaves no colour
    unsigned const m = nUnmultiply::kTable.m[a];
    v = nPixel::Make(a, UnmultiplyByte(nPixel::Red(v), m), UnmultiplyByte(nPixel::Green(v), m),
                     UnmultiplyByte(nPixel::Blue(v), m));
    if constexpr (kLight)
        v = ThroughRGBTable(v, light);
    if constexpr (kSpread)
        v = ThroughSaturationTable(v, spread);
    return nPixel::Make(a, PremultiplyByte(nPixel::Red(v), a), PremultiplyByte(nPixel::Green(v), a),
                        PremultiplyByte(nPixel::Blue(v), a));
}

// Whether none of eight pixels can change: all 0, or, without tables, all 0
// or opaque.
template <bool kTables>
inline bool Unchanged(Pixel const* p)
{
#if defined(__SSE2__)
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 4));
    __m128i const zero = _mm_setzero_si128();
    if constexpr (kTables)
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) == 0xffff;
    __m128i const opaque = _mm_set1_epi32(0xff);
    auto left = [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(v, opaque), opaque), _mm_cmpeq_epi32(v, zero));
    };
    return _mm_movemask_epi8(_mm_and_si128(left(a), left(b))) == 0xffff;
#else
    unsigned change = 0;
    for (int k = 0; k < 8; ++k) {
        Pixel const v = p[k];
        if constexpr (kTables)
            change |= v;
        else
            change |= unsigned(nPixel::Alpha(v) != 255) & unsigned(v != 0);
    }
    return change == 0;
#endif
}

template <bool kLight, bool kSpread>
void AdjustPixels(Pixel* p, Pixel* const end, unsigned char const* light, unsigned char const* spread)
{
    for (; end - p >= 8; p += 8) {
        if (Unchanged<kLight || kSpread>(p))
            continue;
        for (int k = 0; k < 8; ++k)
            p[k] = Adjusted<kLight, kSpread>(p[k], light, spread);
    }
    for (; p < end; ++p)
        *p = Adjusted<kLight, kSpread>(*p, light, spread);
}

// Four channels of a pixel in single precision, in byte order.
typedef float v4f __attribute__((vector_size(16)));
typedef std::int32_t v4i __attribute__((vector_size(16)));

inline v4f Splat(float f)
{
    return v4f{f, f, f, f};
}

inline v4f Channels(Pixel p)
{
    v4i const bytes = {std::int32_t(p & 0xffu), std::int32_t((p >> 8) & 0xffu), std::int32_t((p >> 16) & 0xffu),
                       std::int32_t(p >> 24)};
    return __builtin_convertvector(bytes, v4f);
}

inline v4f Load4(float const* f)
{
    v4f v;
    std::memcpy(&v, f, sizeof v);
    return v;
}

inline void Store4(float* f, v4f v)
{
    std::memcpy(f, &v, sizeof v);
}

// Clamped to 0 .. 255 (NaN to 0) and truncated, as the blit stores.
inline Pixel Stored(v4f v)
{
    v = v > Splat(0.0f) ? v : Splat(0.0f);
    v = v < Splat(255.0f) ? v : Splat(255.0f);
    v4i const b = __builtin_convertvector(v, v4i);
    return Pixel(b[0]) | (Pixel(b[1]) << 8) | (Pixel(b[2]) << 16) | (Pixel(b[3]) << 24);
}

// Where each enlarged column reads, from the blit's positions 0, step,
// step + step, ... (one float sum after another): glow columns i0 and i1 at
// weights gx and fx. A position outside the row reads its edge column at fx 0.
struct cColumnPlan {
    std::unique_ptr<int[]> i0, i1;
    std::unique_ptr<float[]> gx, fx;

    bool Make(int glowWidth, int width, float step)
    {
        std::size_t const n = std::size_t(width);
        i0.reset(new (std::nothrow) int[n]);
        i1.reset(new (std::nothrow) int[n]);
        gx.reset(new (std::nothrow) float[n]);
        fx.reset(new (std::nothrow) float[n]);
        if (!i0 || !i1 || !gx || !fx)
            return false;
        float p = 0.0f;
        for (std::size_t x = 0; x < n; ++x, p += step) {
            int a = 0, b = 0;
            float f = 0.0f;
            if (p >= 0.0f) {
                int const t = nField::TruncF(p);
                if (t >= glowWidth - 1) {
                    a = b = glowWidth - 1;
                } else {
                    a = t;
                    b = t + 1;
                    f = p - float(t);
                }
            }
            i0[x] = a;
            i1[x] = b;
            fx[x] = f;
            gx[x] = 1.0f - f;
        }
        return true;
    }
};

// A glow row's products, four floats a column: its pixel at i0 times gx and
// its pixel at i1 times fx, the first two terms of the blit's sum for each
// of the rows it pairs.
struct cRowProducts {
    int row = -1;
    float* atI0 = nullptr;
    float* atI1 = nullptr;
};

void Products(Pixel const* row, cColumnPlan const& plan, int from, int n, cRowProducts& out)
{
    for (int x = from; x < n; ++x) {
        Store4(out.atI0 + 4 * std::size_t(x), Channels(row[plan.i0[x]]) * Splat(plan.gx[x]));
        Store4(out.atI1 + 4 * std::size_t(x), Channels(row[plan.i1[x]]) * Splat(plan.fx[x]));
    }
}

#if defined(BLOOM_X86)
// Eight columns of one of the two products at a time, from the row's
// channels in single precision.
[[gnu::target("avx2")]] inline void ProductsAVX2(float const* channels, int const* index, float const* weight,
                                                 float* out, int x)
{
    __m256 const weights = _mm256_loadu_ps(weight + x);
    for (int k = 0; k < 4; ++k) {
        int const a = 2 * k, b = 2 * k + 1;
        __m256 const pair =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(channels + 4 * std::size_t(index[x + a]))),
                                 _mm_loadu_ps(channels + 4 * std::size_t(index[x + b])), 1);
        // Each of the pair's two weights over its pixel's four channels.
        __m256i const spread = _mm256_setr_epi32(a, a, a, a, b, b, b, b);
        _mm256_storeu_ps(out + 4 * std::size_t(x) + 8 * std::size_t(k),
                         _mm256_mul_ps(pair, _mm256_permutevar8x32_ps(weights, spread)));
    }
}

// channels holds four floats for each of the row's width pixels.
[[gnu::target("avx2")]] void ProductsAVX2(Pixel const* row, int width, cColumnPlan const& plan, int n,
                                          float* channels, cRowProducts& out)
{
    int c = 0;
    for (; c + 2 <= width; c += 2) {
        __m128i const two = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(row + c));
        _mm256_storeu_ps(channels + 4 * std::size_t(c), _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two)));
    }
    for (; c < width; ++c)
        Store4(channels + 4 * std::size_t(c), Channels(row[c]));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        ProductsAVX2(channels, plan.i0.get(), plan.gx.get(), out.atI0, x);
        ProductsAVX2(channels, plan.i1.get(), plan.fx.get(), out.atI1, x);
    }
    Products(row, plan, x, n, out);
}
#endif

// Pixels [from, n) of an enlarged row: the blit's sum of the four products,
// in its order, over the two rows at row weight fy.
void Combine(cRowProducts const& r0, cRowProducts const& r1, float fy, Pixel* out, int from, int n)
{
    v4f const wy0 = Splat(1.0f - fy), wy1 = Splat(fy);
    for (int x = from; x < n; ++x) {
        std::size_t const o = 4 * std::size_t(x);
        out[x] = Stored(Load4(r0.atI0 + o) * wy0 + Load4(r0.atI1 + o) * wy0 + Load4(r1.atI0 + o) * wy1 +
                        Load4(r1.atI1 + o) * wy1);
    }
}

#if defined(BLOOM_X86)
[[gnu::target("avx2")]] void CombineAVX2(cRowProducts const& r0, cRowProducts const& r1, float fy, Pixel* out, int n)
{
    __m256 const wy0 = _mm256_set1_ps(1.0f - fy), wy1 = _mm256_set1_ps(fy);
    __m256 const zero = _mm256_setzero_ps(), top = _mm256_set1_ps(255.0f);
    // After the two packs the eight pixels stand in the order 0 2 4 6 1 3 5 7.
    __m256i const order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i words[4];
        for (int k = 0; k < 4; ++k) {
            std::size_t const o = 4 * std::size_t(x) + 8 * std::size_t(k);
            __m256 v = _mm256_mul_ps(_mm256_loadu_ps(r0.atI0 + o), wy0);
            v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(r0.atI1 + o), wy0));
            v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(r1.atI0 + o), wy1));
            v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(r1.atI1 + o), wy1));
            words[k] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(v, zero), top));
        }
        __m256i const bytes =
            _mm256_packus_epi16(_mm256_packs_epi32(words[0], words[1]), _mm256_packs_epi32(words[2], words[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permutevar8x32_epi32(bytes, order));
    }
    Combine(r0, r1, fy, out, x, n);
}
#endif

// The products of a glow row, from the slot holding them or worked out into
// the slot that does not hold the row kept (in AVX2 when channels, room for
// the row in single precision, is given).
cRowProducts& Fetch(cRowProducts (&slots)[2], int row, int keep, RGBABlock const* glow, cColumnPlan const& plan,
                    int n, float* channels)
{
    for (cRowProducts& s : slots)
        if (s.row == row)
            return s;
    cRowProducts& s = slots[0].row == keep ? slots[1] : slots[0];
#if defined(BLOOM_X86)
    if (channels)
        ProductsAVX2(nField::Row(glow, row), glow->width, plan, n, channels, s);
    else
#else
    (void)channels;
#endif
        Products(nField::Row(glow, row), plan, 0, n, s);
    s.row = row;
    return s;
}

} // namespace

void AdjustRun(Pixel* p, Pixel* end, unsigned char const* light, unsigned char const* spread)
{
    if (light && spread)
        AdjustPixels<true, true>(p, end, light, spread);
    else if (light)
        AdjustPixels<true, false>(p, end, light, spread);
    else if (spread)
        AdjustPixels<false, true>(p, end, light, spread);
    else
        AdjustPixels<false, false>(p, end, light, spread);
}

eEnlargeRows FastestRows()
{
#if defined(BLOOM_X86)
    if (nOS::nCPUInfo::HasAVX2())
        return eEnlargeRows::kProductsAVX2;
#endif
    return eEnlargeRows::kProducts;
}

bool ScreenEnlarged(RGBABlock const* glow, RGBABlock* dst, RGBABlock* scratch, eEnlargeRows kind)
{
    int const W = glow->width, H = glow->height, w = dst->width, h = dst->height;
    // The whole-block blit's steps; its rows start at 0.
    float const stepX = w > 1 ? (float(W) - 1.0f) / float(w - 1) : 0.0f;
    float const stepY = h > 1 ? (float(H) - 1.0f) / float(h - 1) : 0.0f;
    nField::cLinePlan const line = nField::PlanLine(0.0f, stepX, w, W);
    cColumnPlan plan;
    if (kind != eEnlargeRows::kBlitLines && !plan.Make(W, w, stepX))
        return false;
#if !defined(BLOOM_X86)
    if (kind == eEnlargeRows::kProductsAVX2)
        kind = eEnlargeRows::kProducts;
#endif
    std::size_t const floats = 4 * std::size_t(w);
    ForParallelRows(h, [&](int first, int last) {
        std::unique_ptr<float[]> memory;
        std::unique_ptr<Pixel[]> enlarged;
        if (kind != eEnlargeRows::kBlitLines) {
            memory.reset(new (std::nothrow) float[4 * floats + 4 * std::size_t(W)]);
            enlarged.reset(new (std::nothrow) Pixel[std::size_t(w)]);
        }
        bool const products = memory && enlarged;
        cRowProducts slots[2];
        if (products) {
            slots[0].atI0 = memory.get();
            slots[0].atI1 = slots[0].atI0 + floats;
            slots[1].atI0 = slots[0].atI1 + floats;
            slots[1].atI1 = slots[1].atI0 + floats;
        }
        for (int y = first; y <= last; ++y) {
            float const pos = float(y) * stepY + 0.0f;
            float const j = std::floor(pos);
            nField::cRowPair const pair = nField::PairRows(nField::kFrame, nField::TruncF(j), pos - j, H);
            Pixel* row = nField::Row(scratch, y);
            if (!products) {
                nField::ResampleLine(nField::Row(glow, pair.r0), nField::Row(glow, pair.r1), row, pair.f, line);
            } else {
                row = enlarged.get();
                bool const avx2 = kind == eEnlargeRows::kProductsAVX2;
                // The AVX2 products read the row's channels from past the four slots.
                float* const channels = avx2 ? slots[1].atI1 + floats : nullptr;
                cRowProducts const& r0 = Fetch(slots, pair.r0, pair.r1, glow, plan, w, channels);
                cRowProducts const& r1 = Fetch(slots, pair.r1, pair.r0, glow, plan, w, channels);
#if defined(BLOOM_X86)
                if (avx2)
                    CombineAVX2(r0, r1, pair.f, row, w);
                else
#endif
                    Combine(r0, r1, pair.f, row, 0, w);
            }
            Blend(row, nField::Row(dst, y), w, kBlendingScreen);
        }
    });
    return true;
}

} // namespace nFilterStack::nBloom
