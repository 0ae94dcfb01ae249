#include "raster/sampling.h"

#include <cstring>

#include "raster/fieldrows.h"

void ReadPixelsLine(const RGBABlock* block, double x, double y, double sx, double sy, double dx, double dy, Pixel* out,
                    int n)
{
    for (int k = 0; k < n; ++k, x += dx, y += dy)
        out[k] = ReadPixels(block, x, y, sx, sy);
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
