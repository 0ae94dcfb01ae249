#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/fieldrows.h"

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
    for (int k = 0; k < n; ++k, x += dx, y += dy) {
        const double left = x - 0.5 * w, top = y - 0.5 * h;
        if (!(left >= 0) || !(top >= 0) || !(left + w < W) || !(top + h < H)) {
            out[k] = ReadPixels(block, x, y, sx, sy);
            continue;
        }
        const int i0 = FloorInt(left), i1 = FloorInt(left + w);
        const int j0 = FloorInt(top), j1 = FloorInt(top + h);
        const double wx0 = 1 - (left - i0), wx1 = (left + w) - i1;
        const double wy0 = 1 - (top - j0), wy1 = (top + h) - j1;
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
