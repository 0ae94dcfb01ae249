/*
 * Fills a polygon by scan lines on a grid of s by s samples per pixel. Each edge is walked down
 * the sub-rows and widens that row's left and right limits; the limits then become sample counts
 * per pixel, which set how strongly the colour is blended in. The caller resets the polygon, adds
 * the corners in outline order and then fills; the last corner is joined to the first.
 */
#include "requester/npolygon.h"

#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Drops the fraction and limits the result to a 64th of the int range, so that multiplying by up
// to 16 samples and subtracting two such products cannot overflow.
int Truncate(double v)
{
    // The negated comparisons also catch a NaN, which ends up at the lower limit.
    if (!(v > INT_MIN / 64) || !(v < INT_MAX / 64))
        return v > 0 ? INT_MAX / 64 : INT_MIN / 64;
    return int(v);
}

} // namespace

void polygon_reset(NPolygon* polygon)
{
    if (polygon)
        polygon->count = 0;
}

void polygon_add_point(NPolygon* polygon, double x, double y)
{
    if (!polygon || polygon->count >= NPolygon::kMaxPoints)
        return;
    polygon->points[polygon->count][0] = x;
    polygon->points[polygon->count][1] = y;
    ++polygon->count;
}

void polygon_fill(NPolygon* polygon, unsigned long colour, RGBABlock* block, int subsample)
{
    if (!polygon || !block || !block->pixels || polygon->count < 3)
        return;
    int const s = subsample > 0 ? std::min(subsample, 16) : 3;
    int const n = polygon->count;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int i = 0; i < n; ++i) {
        int const x = Truncate(polygon->points[i][0]), y = Truncate(polygon->points[i][1]);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Only the part on the block is worked out.
    int const x0 = std::max(minX, 0), x1 = std::min(maxX, block->width);
    int const y0 = std::max(minY, 0), y1 = std::min(maxY, block->height);
    if (x1 <= x0 || y1 <= y0)
        return;
    int const subRows = (y1 - y0) * s;
    int const first = y0 * s;
    // The limits start crossed over, left at the far right and right at the far left, so a sub-row
    // that no edge touches stays empty.
    std::vector<int> left(std::size_t(subRows), s * maxX), right(std::size_t(subRows), s * minX);
    for (int e = 0; e < n; ++e) {
        double const* a = polygon->points[e == 0 ? n - 1 : e - 1];
        double const* b = polygon->points[e];
        int ax = Truncate(a[0]) * s, ay = Truncate(a[1]) * s;
        int bx = Truncate(b[0]) * s, by = Truncate(b[1]) * s;
        // A horizontal edge crosses no sub-row, and its slope would divide by zero.
        if (ay == by)
            continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        double const slope = double(bx - ax) / double(by - ay);
        // Only the sub-rows of the block's part.
        int const from = std::max(ay, first), to = std::min(by, first + subRows);
        // Starts at the middle of the first sub-row. With s = 3 an edge from (0, 0) to (2, 1) runs
        // from (0, 0) to (6, 3) in samples; its slope is 2 and the rows get x = 1, 3 and 5.
        double x = ax + slope / 2 + slope * (from - ay);
        for (int y = from; y < to; ++y, x += slope) {
            int const row = y - first;
            int const xi = int(std::trunc(x));
            // Only the outermost crossings are kept, so a sub-row is filled in one run from the
            // first to the last.
            left[std::size_t(row)] = std::min(left[std::size_t(row)], xi);
            right[std::size_t(row)] = std::max(right[std::size_t(row)], xi);
        }
    }
    int const columns = (x1 - x0) * s;
    std::vector<int> coverage(static_cast<std::size_t>(columns));
    unsigned const c = unsigned(colour);
    for (int py = y0; py < y1; ++py) {
        std::fill(coverage.begin(), coverage.end(), 0);
        for (int k = 0; k < s; ++k) {
            int const row = (py - y0) * s + k;
            int const l = std::max(left[std::size_t(row)] - x0 * s, 0);
            int const r = std::min(right[std::size_t(row)] - x0 * s, columns);
            for (int i = l; i < r; ++i)
                coverage[std::size_t(i)] += 255;
        }
        Pixel* line = block->pixels + std::size_t(py) * std::size_t(block->width);
        for (int px = x0; px < x1; ++px) {
            int sum = 0;
            for (int k = 0; k < s; ++k)
                sum += coverage[std::size_t((px - x0) * s + k)];
            // Averages the samples to 0 .. 255: with s = 3, six of nine samples covered give 6 *
            // 255 / 9 = 170.
            int const cover = sum / (s * s);
            if (cover == 0)
                continue;
            if (cover >= 255) {
                line[px] = c;
                continue;
            }
            unsigned const old = line[px];
            unsigned out = 0;
            // The four bytes are blended alike, the top one included.
            for (int shift = 0; shift < 32; shift += 8) {
                unsigned const cb = (c >> shift) & 0xffu, ob = (old >> shift) & 0xffu;
                out |= ((cb * unsigned(cover) + ob * unsigned(255 - cover)) / 255u) << shift;
            }
            line[px] = out;
        }
    }
}
