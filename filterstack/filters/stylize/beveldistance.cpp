#include "filterstack/filters/stylize/beveldistance.h"

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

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

// Edge corners: one byte a corner cell (x, y) for x < w - 2.
void FindEdges(RGBABlock const* src, std::uint8_t* edges)
{
    int const w = src->width, h = src->height, cw = w - 2;
    for (int y = 0; y < h; ++y) {
        Pixel const* row = src->pixels + long(y) * w;
        std::uint8_t* e = edges + long(y) * cw;
        if (y < h - 1) {
            Pixel const* below = row + w;
            for (int x = 0; x < cw; ++x) {
                int const n = Inside(row[x]) + Inside(row[x + 1]) + Inside(below[x]) + Inside(below[x + 1]);
                e[x] = n >= 1 && n <= 3;
            }
        } else {
            for (int x = 0; x < cw; ++x)
                e[x] = Inside(row[x]) != Inside(row[x + 1]);
        }
    }
}

// Along each row: the smallest (px - x - 0.5)^2 + column[x] over the corner
// columns x, through the lower envelope of their parabolas.
class cRowPass : public nOS::cParallelProcess {
public:
    cRowPass(float const* columns, int w, int h, float width, std::int32_t* map)
        : mColumns(columns), mW(w), mH(h), mWidth(width), mMap(map)
    {
    }
    void Apply() override { RunMulti(0, mH - 1); }
    void Run(int first, int last) override
    {
        int const cw = mW - 2;
        std::vector<int> v(std::size_t(cw) + 1);
        std::vector<double> z(std::size_t(cw) + 2);
        for (int y = first; y <= last; ++y)
            Row(mColumns + long(y) * cw, mMap + long(y) * mW, v, z);
    }
    using nOS::cParallelProcess::Run;

private:
    float Squared(int px, int x, float f) const
    {
        float const dx = float(px - x) - 0.5f;
        float const a = dx * dx;
        return a + f;
    }
    void Row(float const* f, std::int32_t* out, std::vector<int>& v, std::vector<double>& z) const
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
                int const p = v[k];
                s = (fq - (double(f[p]) + double(p) * p)) / (2.0 * (q - p));
                if (s <= z[k] && k > 0)
                    --k;
                else
                    break;
            }
            ++k;
            v[k] = q;
            z[k] = s;
            z[k + 1] = std::numeric_limits<double>::infinity();
        }
        if (k < 0) {
            for (int px = 0; px < mW; ++px)
                out[px] = 65536;
            return;
        }
        // Parabola x sits at x + 0.5: pixel px looks up px - 0.5 in the envelope.
        int j = 0;
        for (int px = 0; px < mW; ++px) {
            double const at = px - 0.5;
            while (j < k && z[j + 1] < at)
                ++j;
            // The neighbours settle ties that the envelope's rounding may misplace.
            float best = Squared(px, v[j], f[v[j]]);
            if (j > 0)
                best = std::min(best, Squared(px, v[j - 1], f[v[j - 1]]));
            if (j < k)
                best = std::min(best, Squared(px, v[j + 1], f[v[j + 1]]));
            out[px] = KernelValue(best, mWidth);
        }
    }

    float const* mColumns;
    int mW, mH;
    float mWidth;
    std::int32_t* mMap;
};

} // namespace nDistance

void DistanceMap(RGBABlock const* src, float width, float aspect, std::int32_t* map)
{
    int const w = src->width, h = src->height, cw = w - 2;
    long const n = long(w) * h;
    int const half = int(std::ceil(width));
    if (cw < 1 || h < 1 || !(width > 0) || half < 1) {
        for (long i = 0; i < n; ++i)
            map[i] = 65536;
        return;
    }
    // Scratch left uninitialised: every entry is written before it is read.
    std::unique_ptr<std::uint8_t[]> const edges(new std::uint8_t[std::size_t(cw) * h]);
    nDistance::FindEdges(src, edges.get());

    // Per corner column, the squared vertical distance (aspect applied) of the
    // nearest edge corner, within half rows of the kernel's square.
    std::unique_ptr<float[]> const columns(new float[std::size_t(cw) * h]);
    std::vector<int> nearest(std::size_t(cw), -1);
    auto vertical = [&](int py, int y) {
        int const t = py - y; // corner row y lies at py - t - 0.5 from pixel row py
        if (t < 1 - half || t > half)
            return nDistance::kFar;
        float const dy = (float(t) - 0.5f) * aspect;
        return dy * dy;
    };
    // Downward: the last edge row above pixel row py (rows y <= py - 1).
    for (int py = 0; py < h; ++py) {
        if (py > 0) {
            std::uint8_t const* e = edges.get() + long(py - 1) * cw;
            for (int x = 0; x < cw; ++x)
                if (e[x])
                    nearest[x] = py - 1;
        }
        float* c = columns.get() + long(py) * cw;
        for (int x = 0; x < cw; ++x)
            c[x] = nearest[x] >= 0 ? vertical(py, nearest[x]) : nDistance::kFar;
    }
    // Upward: the first edge row from py on.
    std::fill(nearest.begin(), nearest.end(), -1);
    for (int py = h - 1; py >= 0; --py) {
        std::uint8_t const* e = edges.get() + long(py) * cw;
        for (int x = 0; x < cw; ++x)
            if (e[x])
                nearest[x] = py;
        float* c = columns.get() + long(py) * cw;
        for (int x = 0; x < cw; ++x)
            if (nearest[x] >= 0)
                c[x] = std::min(c[x], vertical(py, nearest[x]));
    }
    nDistance::cRowPass rows(columns.get(), w, h, width, map);
    rows.Apply();
}

} // namespace nFilterStack::nBevel
