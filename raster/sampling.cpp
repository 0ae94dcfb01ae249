#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/fieldrows.h"

#if defined(__SSE2__)
namespace {

// The box read of two columns by two rows, the four channels of a pixel at
// once: the products and sums of ReadPixelsLine's loop in the same order, so
// the result is the same bit for bit.
inline Pixel Box2x2(const Pixel* top, const Pixel* bottom, double wx0, double wx1, double wy0, double wy1, double inv)
{
    const __m128i zero = _mm_setzero_si128();
    __m128d lo = _mm_setzero_pd(), hi = _mm_setzero_pd();
    auto add = [&](Pixel p, double weight) {
        const __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
        const __m128d w = _mm_set1_pd(weight);
        lo = _mm_add_pd(lo, _mm_mul_pd(w, _mm_cvtepi32_pd(v)));
        hi = _mm_add_pd(hi, _mm_mul_pd(w, _mm_cvtepi32_pd(_mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)))));
    };
    add(top[0], wx0 * wy0);
    add(top[1], wx1 * wy0);
    add(bottom[0], wx0 * wy1);
    add(bottom[1], wx1 * wy1);
    const __m128d scale = _mm_set1_pd(inv), bias = _mm_set1_pd(0.01);
    const __m128i l = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(lo, scale), bias));
    const __m128i h = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(hi, scale), bias));
    const unsigned a = std::min(255u, unsigned(_mm_cvtsi128_si32(l)));
    const unsigned r = std::min(a, unsigned(_mm_cvtsi128_si32(_mm_srli_si128(l, 4))));
    const unsigned g = std::min(a, unsigned(_mm_cvtsi128_si32(h)));
    const unsigned b = std::min(a, unsigned(_mm_cvtsi128_si32(_mm_srli_si128(h, 4))));
    return a | (r << 8) | (g << 16) | (Pixel(b) << 24);
}

} // namespace
#endif

void ReadPixelsLine(const RGBABlock* block, double x, double y, double sx, double sy, double dx, double dy, Pixel* out,
                    int n)
{
    using namespace nSampling;
    double w = std::fabs(sx), h = std::fabs(sy);
    if (!(w <= 2) || !(h <= 2)) {
        for (int k = 0; k < n; ++k, x += dx, y += dy)
            out[k] = ReadPixels(block, x, y, sx, sy);
        return;
    }
    // Boxes of at most 2 x 2 pixels cover at most three columns and rows. Inside
    // the block the sums are those of ReadPixels, term for term; a box that
    // reaches an edge goes to it.
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    const double inv = 1 / (w * h);
    const int W = block->width, H = block->height;
    // A line across the rows of the block meets a new row every few points:
    // the pixels a few points ahead are fetched while this one is summed.
    constexpr int kAhead = 16;
    const double aheadX = kAhead * dx - 0.5 * w, aheadY = kAhead * dy - 0.5 * h;
    const bool fetch = std::isfinite(aheadX) && std::isfinite(aheadY);
    for (int k = 0; k < n; ++k, x += dx, y += dy) {
        const double left = x - 0.5 * w, top = y - 0.5 * h;
        if (fetch) {
            const double fx = x + aheadX, fy = y + aheadY;
            if (fx >= 0 && fy >= 0 && fx < W - 1 && fy < H - 1) {
                const Pixel* p = Row(block, int(fy)) + int(fx);
                __builtin_prefetch(p);
                __builtin_prefetch(p + W);
            }
        }
        if (!(left >= 0) || !(top >= 0) || !(left + w < W) || !(top + h < H)) {
            out[k] = ReadPixels(block, x, y, sx, sy);
            continue;
        }
        const int i0 = FloorInt(left), i1 = FloorInt(left + w);
        const int j0 = FloorInt(top), j1 = FloorInt(top + h);
        const double wx0 = 1 - (left - i0), wx1 = (left + w) - i1;
        const double wy0 = 1 - (top - j0), wy1 = (top + h) - j1;
#if defined(__SSE2__)
        if (i1 == i0 + 1 && j1 == j0 + 1) {
            out[k] = Box2x2(Row(block, j0) + i0, Row(block, j1) + i0, wx0, wx1, wy0, wy1, inv);
            continue;
        }
#endif
        double sum[4] = {0, 0, 0, 0};
        for (int j = j0; j <= j1; ++j) {
            const double wy = j == j0 ? wy0 : j == j1 ? wy1 : 1.0;
            const Pixel* row = Row(block, j);
            for (int i = i0; i <= i1; ++i) {
                const double wxy = (i == i0 ? wx0 : i == i1 ? wx1 : 1.0) * wy;
                const Pixel p = row[i];
                sum[0] += wxy * double(p & 0xffu);
                sum[1] += wxy * double((p >> 8) & 0xffu);
                sum[2] += wxy * double((p >> 16) & 0xffu);
                sum[3] += wxy * double(p >> 24);
            }
        }
        const unsigned a = std::min(255u, unsigned(sum[0] * inv + 0.01));
        Pixel v = a;
        for (int c = 1; c < 4; ++c)
            v |= Pixel(std::min(a, unsigned(sum[c] * inv + 0.01))) << (8 * c);
        out[k] = v;
    }
}

void FastReadPixelsLine(const RGBABlock* block, double x, double y, double dx, double dy, Pixel* out, int n)
{
    if (n < 1)
        return;
    const int W = block->width, H = block->height;
    auto inside = [W, H](double px, double py) { return px >= 0 && py >= 0 && px < W && py < H; };
    if (inside(x, y) && inside(x + (n - 1) * dx, y + (n - 1) * dy)) {
        const int i = int(x), j = int(y);
        const double tiny = double(1e-5f);
        // A unit step along a row: the pixels are copied, as long as the row holds them all.
        if (std::fabs(dx - 1) < tiny && std::fabs(dy) < tiny && static_cast<long long>(i) + n <= W) {
            std::memcpy(out, nSampling::Row(block, j) + i, std::size_t(n) * sizeof(Pixel));
            return;
        }
        // No per-point tests; the clamps only catch rounding of the repeated additions.
        for (int k = 0; k < n; ++k, x += dx, y += dy)
            out[k] = nSampling::Row(block, nSampling::ClampIndex(y, H))[nSampling::ClampIndex(x, W)];
        return;
    }
    for (int k = 0; k < n; ++k, x += dx, y += dy)
        out[k] = inside(x, y) ? nSampling::Row(block, int(y))[int(x)] : 0;
}

Pixel FieldReadPixelTile(const RGBABlock* block, double x, double y, nField::eFieldPosition field)
{
    using namespace nSampling;
    const int W = block->width, H = block->height;
    const double xp = Wrap(x - 0.5, W), yp = Wrap(y - 0.5, H);
    const int i = int(xp), j = int(yp);
    const double fx = xp - i, fy = yp - j;
    const int i1 = i + 1 < W ? i + 1 : 0;
    int r0, r1;
    double f;
    if (field == nField::kOddField) {
        if (j & 1) {
            r0 = j;
            r1 = j + 2 < H ? j + 2 : 1;
            f = fy / 2;
        } else {
            r0 = j == 0 ? nField::LastOdd(H) : j - 1;
            r1 = j + 1 < H ? j + 1 : 1;
            f = fy / 2 + 0.5;
        }
    } else if (field == nField::kEvenField) {
        if ((j & 1) == 0) {
            r0 = j;
            r1 = j + 2 < H ? j + 2 : 0;
            f = fy / 2;
        } else {
            r0 = j - 1;
            r1 = j + 1 < H ? j + 1 : 0;
            f = fy / 2 + 0.5;
        }
    } else {
        r0 = j;
        r1 = j + 1 < H ? j + 1 : 0;
        f = fy;
    }
    // A field with no row of its own (one row, odd field) reads the row there is.
    r0 = std::clamp(r0, 0, H - 1);
    r1 = std::clamp(r1, 0, H - 1);
    const Pixel* top = Row(block, r0);
    const Pixel* bottom = Row(block, r1);
    return Combine<double>(top[i], top[i1], bottom[i], bottom[i1], fx, f, double(0.001f));
}
