#include "filterstack/filters/stylize/beveldistance.h"

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "raster/blockbuffer.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nFilterStack::nBevel {

bool Inside(std::uint32_t pixel)
{
    return nPixel::Alpha(pixel) > 8 || (pixel >> 8) != 0;
}

std::int32_t KernelValue(float squared, float width)
{
    float const limit = width * width;
    if (!(squared < limit))
        return 65536;
    float const d = std::sqrt(squared);
    float const v = d / width * 65536.0f;
    return v >= 65536.0f ? 65536 : std::int32_t(v);
}

namespace nDistance {

constexpr float kFar = std::numeric_limits<float>::infinity();
// Up to this half width a pixel takes the smallest of its 2 half candidates
// directly; wider ones go through the lower envelope.
constexpr int kDirectHalf = 24;
// Corner columns per slice of the column pass.
constexpr int kStripe = 256;

// Edge corners: one byte a corner cell (x, y) for x < w - 2.
void FindEdges(RGBABlock const* src, std::uint8_t* edges)
{
    int const w = src->width, h = src->height, cw = w - 2;
    ForParallelRows(h, [=](int first, int last) {
        // Whether each pixel is inside, for the row and the one below.
        std::unique_ptr<std::uint8_t[]> const inside(new std::uint8_t[2 * std::size_t(w)]);
        std::uint8_t* row = inside.get();
        std::uint8_t* below = row + w;
        auto mark = [src, w](int y, std::uint8_t* out) {
            Pixel const* p = src->pixels + long(y) * w;
            for (int x = 0; x < w; ++x)
                out[x] = Inside(p[x]);
        };
        mark(first, below);
        for (int y = first; y <= last; ++y) {
            std::swap(row, below);
            std::uint8_t* e = edges + long(y) * cw;
            if (y < h - 1) {
                mark(y + 1, below);
                for (int x = 0; x < cw; ++x) {
                    int const n = row[x] + row[x + 1] + below[x] + below[x + 1];
                    e[x] = n >= 1 && n <= 3;
                }
            } else {
                for (int x = 0; x < cw; ++x)
                    e[x] = row[x] != row[x + 1];
            }
        }
    });
}

// Per corner column and pixel row, the rows between the pixel and the nearest
// edge corner of the column (0 for the corner row just above or at the pixel's
// row), at most cap, into rows (a row every w entries). Columns are cut into
// slices spread over the processors.
void NearestRows(std::uint8_t const* edges, int cw, int h, int w, std::int32_t cap, std::int32_t* rows)
{
    int const stripes = (cw + kStripe - 1) / kStripe;
    ForParallelRows(stripes, [=](int first, int last) {
        std::int32_t run[kStripe];
        for (int stripe = first; stripe <= last; ++stripe) {
            int const x0 = stripe * kStripe, n = std::min(kStripe, cw - x0);
            // Downward: rows since the last edge row above the pixel's row.
            std::fill(run, run + n, cap);
            for (int py = 0; py < h; ++py) {
                std::int32_t* out = rows + long(py) * w + x0;
                if (py > 0) {
                    std::uint8_t const* e = edges + long(py - 1) * cw + x0;
                    for (int i = 0; i < n; ++i)
                        run[i] = e[i] ? 0 : std::min(run[i] + 1, cap);
                }
                for (int i = 0; i < n; ++i)
                    out[i] = run[i];
            }
            // Upward: rows to the first edge row from the pixel's row on.
            std::fill(run, run + n, cap);
            for (int py = h - 1; py >= 0; --py) {
                std::uint8_t const* e = edges + long(py) * cw + x0;
                std::int32_t* out = rows + long(py) * w + x0;
                for (int i = 0; i < n; ++i) {
                    run[i] = e[i] ? 0 : std::min(run[i] + 1, cap);
                    out[i] = std::min(out[i], run[i]);
                }
            }
        }
    });
}

// The kernel value of squared distances, a row at a time (the same float
// operations as KernelValue, four at once where SSE2 is there).
void KernelValues(float const* squared, int n, float width, std::int32_t* out)
{
    float const limit = width * width;
    int i = 0;
#if defined(__SSE2__)
    __m128 const L = _mm_set1_ps(limit), W = _mm_set1_ps(width), scale = _mm_set1_ps(65536.0f);
    __m128i const full = _mm_set1_epi32(65536);
    for (; i + 4 <= n; i += 4) {
        __m128 const s = _mm_loadu_ps(squared + i);
        __m128 const near = _mm_cmplt_ps(s, L);
        __m128 const v = _mm_mul_ps(_mm_div_ps(_mm_sqrt_ps(_mm_and_ps(s, near)), W), scale);
        __m128i const keep = _mm_castps_si128(_mm_and_ps(near, _mm_cmplt_ps(v, scale)));
        __m128i const value = _mm_cvttps_epi32(v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_and_si128(keep, value), _mm_andnot_si128(keep, full)));
    }
#endif
    for (; i < n; ++i)
        out[i] = KernelValue(squared[i], width);
}

// Along each row: the smallest (px - x - 0.5)^2 + f[x] over the corner
// columns x (f the squared vertical distance of the column's nearest corner,
// looked up by the row counts that the map holds on entry).
class cRowPass : public nOS::cParallelProcess {
public:
    cRowPass(float const* vertical, int w, int h, int half, float width, std::int32_t* map)
        : mVertical(vertical), mW(w), mH(h), mHalf(half), mWidth(width), mMap(map)
    {
    }
    void Apply() override { RunMulti(0, mH - 1); }
    void Run(int first, int last) override
    {
        int const cw = mW - 2;
        bool const direct = mHalf <= kDirectHalf;
        int const pad = direct ? mHalf : 0;
        std::vector<float> f(std::size_t(cw) + std::size_t(mW) + 2 * std::size_t(pad), kFar);
        std::vector<float> best(static_cast<std::size_t>(mW));
        std::vector<int> v(direct ? 0 : std::size_t(cw) + 1);
        std::vector<double> z(direct ? 0 : std::size_t(cw) + 2);
        for (int y = first; y <= last; ++y) {
            std::int32_t* const out = mMap + long(y) * mW;
            float* const column = f.data() + pad;
            for (int x = 0; x < cw; ++x)
                column[x] = mVertical[out[x]];
            if (direct)
                Direct(column, best.data());
            else
                Envelope(column, best.data(), v, z);
            KernelValues(best.data(), mW, mWidth, out);
        }
    }
    using nOS::cParallelProcess::Run;

private:
    float Squared(int px, int x, float f) const
    {
        float const dx = float(px - x) - 0.5f;
        float const a = dx * dx;
        return a + f;
    }
    // Every column within the half width; f is padded with kFar by half on
    // both sides and up to the row's width.
    void Direct(float const* f, float* best) const
    {
        int const w = mW;
        std::fill(best, best + w, kFar);
        for (int o = -mHalf; o < mHalf; ++o) {
            float const dx = float(-o) - 0.5f;
            float const a = dx * dx;
            float const* const g = f + o;
            for (int px = 0; px < w; ++px) {
                float const s = a + g[px];
                best[px] = s < best[px] ? s : best[px];
            }
        }
    }
    void Envelope(float const* f, float* best, std::vector<int>& v, std::vector<double>& z) const
    {
        int const cw = mW - 2;
        int k = -1;
        for (int q = 0; q < cw; ++q) {
            if (!(f[q] < kFar))
                continue;
            double const fq = double(f[q]) + double(q) * q;
            if (k < 0) {
                k = 0;
                v[0] = q;
                z[0] = -std::numeric_limits<double>::infinity();
                z[1] = std::numeric_limits<double>::infinity();
                continue;
            }
            double s;
            for (;;) {
                int const p = v[std::size_t(k)];
                s = (fq - (double(f[p]) + double(p) * p)) / (2.0 * (q - p));
                if (s <= z[std::size_t(k)] && k > 0)
                    --k;
                else
                    break;
            }
            ++k;
            v[std::size_t(k)] = q;
            z[std::size_t(k)] = s;
            z[std::size_t(k) + 1] = std::numeric_limits<double>::infinity();
        }
        if (k < 0) {
            std::fill(best, best + mW, kFar);
            return;
        }
        // Parabola x sits at x + 0.5: pixel px looks up px - 0.5 in the envelope.
        int j = 0;
        for (int px = 0; px < mW; ++px) {
            double const at = px - 0.5;
            while (j < k && z[std::size_t(j) + 1] < at)
                ++j;
            // The neighbours settle ties that the envelope's rounding may misplace.
            int const c = v[std::size_t(j)];
            float b = Squared(px, c, f[c]);
            if (j > 0)
                b = std::min(b, Squared(px, v[std::size_t(j) - 1], f[v[std::size_t(j) - 1]]));
            if (j < k)
                b = std::min(b, Squared(px, v[std::size_t(j) + 1], f[v[std::size_t(j) + 1]]));
            best[px] = b;
        }
    }

    float const* mVertical;
    int mW, mH, mHalf;
    float mWidth;
    std::int32_t* mMap;
};

void Map(std::uint8_t const* edges, int w, int h, int half, float width, float aspect, std::int32_t* map)
{
    // A column with no corner within half rows reads half.
    NearestRows(edges, w - 2, h, w, half, map);
    // The squared vertical distance (aspect applied) of a corner k rows off.
    std::vector<float> vertical(std::size_t(half) + 1, kFar);
    for (int k = 0; k < half; ++k) {
        float const dy = (float(k + 1) - 0.5f) * aspect;
        vertical[std::size_t(k)] = dy * dy;
    }
    cRowPass pass(vertical.data(), w, h, half, width, map);
    pass.Apply();
}

} // namespace nDistance

std::uint64_t DistanceMap(RGBABlock const* src, float width, float aspect, std::int32_t* map)
{
    int const w = src->width, h = src->height, cw = w - 2;
    long const n = long(w) * h;
    // Beyond the frame's own size a wider window finds nothing more.
    int const half = int(std::min(std::ceil(double(width)), double(w) + double(h)));
    if (cw < 1 || h < 1 || !(width > 0) || half < 1) {
        for (long i = 0; i < n; ++i)
            map[i] = 65536;
        return 0;
    }
    // Scratch left uninitialised: every entry is written before it is read.
    std::size_t const bytes = std::size_t(cw) * std::size_t(h);
    cBlockBuffer const edges(bytes);
    if (edges.Empty())
        return bytes;
    nDistance::FindEdges(src, edges.Data());
    nDistance::Map(edges.Data(), w, h, half, width, aspect, map);
    return 0;
}

} // namespace nFilterStack::nBevel
