// Reading an image at positions that are not whole pixels. Pixel (i, j)
// covers the square (i, j) ... (i + 1, j + 1); its centre is (i + 0.5, j + 0.5).
// Inline: the readers run once per destination pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "raster/field.h"
#include "raster/pixel.h"
#include "raster/rgbablock.h"

namespace nSampling {

// One axis of a box read: first and last index with their weights.
struct BoxSpan {
    int first, last;
    double wFirst, wLast;
};

// Clips [start, start + size) to [0, limit); false when the box misses.
// lowEdge: the far edge at or below which a box left of the block gives nothing.
inline bool ClipSpan(double start, double size, int limit, double lowEdge, BoxSpan& s)
{
    bool zeroFirst = false, zeroLast = false;
    if (start < 0) {
        const double r = start + size;
        if (r <= lowEdge)
            return false;
        if (r < 1) {
            start = r - 1;
            size = 1;
            zeroFirst = true;
        } else {
            start = 0;
            size = r;
        }
    }
    if (start + size >= limit) {
        if (start >= limit - 1e-5)
            return false;
        size = limit - start - 1e-5;
        if (size < 1) {
            size = 1;
            zeroLast = true;
        }
    }
    s.first = int(std::floor(start));
    s.last = int(std::floor(start + size));
    s.wFirst = zeroFirst ? 0.0 : 1 - (start - s.first);
    s.wLast = zeroLast ? 0.0 : (start + size) - s.last;
    return true;
}

inline double SpanWeight(const BoxSpan& s, int i)
{
    return i == s.first ? s.wFirst : i == s.last ? s.wLast : 1.0;
}

// Bilinear value of one channel plus the bias, truncated.
inline int Bilinear(double p00, double p10, double p01, double p11, double fx, double fy, double bias)
{
    return int(p00 + fx * (p10 - p00) + fy * (p01 - p00 + fx * (p00 - p10 - p01 + p11)) + bias);
}

} // namespace nSampling

// The channel-by-channel average of block over a box of sx x sy centred on
// (x, y), each pixel weighted by its overlap; a size below 1 counts as 1; the
// part of the box outside the block counts as transparent; 0 when the box
// misses the block.
inline Pixel ReadPixels(const RGBABlock* block, double x, double y, double sx, double sy)
{
    using namespace nSampling;
    double w = std::fabs(sx), h = std::fabs(sy);
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    const double area = w * h;
    BoxSpan cols, rows;
    if (!ClipSpan(x - 0.5 * w, w, block->width, 0.0, cols) || !ClipSpan(y - 0.5 * h, h, block->height, 1e-5, rows))
        return 0;
    double sum[4] = {0, 0, 0, 0};
    for (int j = rows.first; j <= rows.last; ++j) {
        const double wy = SpanWeight(rows, j);
        if (wy == 0)
            continue;
        const Pixel* row = block->pixels + std::size_t(j) * block->width;
        for (int i = cols.first; i <= cols.last; ++i) {
            const double wxy = SpanWeight(cols, i) * wy;
            if (wxy == 0)
                continue;
            const Pixel p = row[i];
            sum[0] += wxy * double(p & 0xffu);
            sum[1] += wxy * double((p >> 8) & 0xffu);
            sum[2] += wxy * double((p >> 16) & 0xffu);
            sum[3] += wxy * double(p >> 24);
        }
    }
    const double inv = 1 / area;
    const unsigned a = std::min(255u, unsigned(sum[0] * inv + 0.01));
    Pixel out = a;
    for (int c = 1; c < 4; ++c)
        out |= Pixel(std::min(a, unsigned(sum[c] * inv + 0.01))) << (8 * c);
    return out;
}

// A bilinear read with pixel centres at half-integers; with field 1 or 2 only
// the rows of that field are read (vertical neighbours two rows apart). 0 left
// of or above -0.5 and beyond width - 0.5 or height - 0.5; 0 when alpha is 0.
inline Pixel FieldReadPixel(const RGBABlock* block, double x, double y, nField::eFieldPosition field)
{
    const int W = block->width, H = block->height;
    if (x <= -0.5 || y <= -0.5 || x > double(float(W - 0.5)) || y > double(float(H - 0.5)))
        return 0;
    const double xp = std::max(x - 0.5, 0.0), yp = y - 0.5;
    const int i = int(std::floor(xp)), j = int(std::floor(yp));
    const double fx = xp - i, fy = yp - j;
    int r0, r1;
    double f;
    if (field == nField::kFrame) {
        r0 = j;
        r1 = j + 1;
        f = fy;
    } else if ((field == nField::kOddField) == ((j & 1) != 0)) {
        r0 = j;
        r1 = j + 2;
        f = fy / 2;
    } else {
        r0 = j - 1;
        r1 = j + 1;
        f = fy / 2 + 0.5;
    }
    r0 = std::clamp(r0, 0, H - 1);
    r1 = std::clamp(r1, 0, H - 1);
    const bool right = i + 1 < W;
    const Pixel* top = block->pixels + std::size_t(r0) * W;
    const Pixel* bottom = block->pixels + std::size_t(r1) * W;
    const Pixel p00 = top[i], p01 = bottom[i];
    const Pixel p10 = right ? top[i + 1] : 0, p11 = right ? bottom[i + 1] : 0;
    const double bias = double(0.001f);
    auto channel = [&](int c) {
        const int s = 8 * c;
        return nSampling::Bilinear((p00 >> s) & 0xffu, (p10 >> s) & 0xffu, (p01 >> s) & 0xffu, (p11 >> s) & 0xffu,
                                   fx, f, bias);
    };
    const int a = channel(0);
    if (a == 0)
        return 0;
    return (Pixel(a) & 0xffu) | ((Pixel(channel(1)) & 0xffu) << 8) | ((Pixel(channel(2)) & 0xffu) << 16)
         | ((Pixel(channel(3)) & 0xffu) << 24);
}
