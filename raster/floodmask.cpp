#include "raster/floodmask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "core/runmultiproc.h"
#include "raster/blockbuffer.h"
#include "raster/elementrows.h"
#include "raster/maskblock.h"

// The operation runs in two parallel passes so that no band reads samples that
// another band writes: the first records, for every row the element reaches
// and every column of the rectangle, the distance to the nearest sample equal
// to the value in that row (capped just above the element's half-width); the
// second decides each sample of the rectangle from the distances of the rows
// under the element. Element row j covers the offsets -half[j] .. half[j]
// (the element's cells of a row always form such a run).
struct cFloodMaskParams {
    std::uint16_t** rows;
    int width, height;      // the mask
    int x, y, w, h;         // the rectangle, inside the mask
    int value;              // the value that grows
    int reach;              // element rows -reach .. reach
    const int* half;        // half[j + reach]: half-width of element row j, -1 when empty
    int spanLeft, spanRight; // columns whose samples can reach the rectangle
    int distFirstRow;       // first row of the distance table
    int cap;                // distances are stored up to cap
    int bytes;              // bytes of a stored distance: 1, 2 or 4
    void* dist;             // rows of w distances
};

namespace {

template <typename D>
D* DistRow(const cFloodMaskParams& p, int row)
{
    return static_cast<D*>(p.dist) + std::size_t(row - p.distFirstRow) * std::size_t(p.w);
}

template <typename D>
void Distances(const cFloodMaskParams& p, int first, int last)
{
    const std::uint16_t value = static_cast<std::uint16_t>(p.value);
    const int far = p.cap;
    const int x0 = p.x, x1 = p.x + p.w; // the rectangle's columns x0 .. x1 - 1
    for (int r = first; r <= last; ++r) {
        const std::uint16_t* s = p.rows[r];
        D* d = DistRow<D>(p, r);
        // Nearest match at or left of each column: start from the last match
        // left of the rectangle (or one too far to count).
        int near = x0 - far;
        for (int c = x0 - 1; c >= p.spanLeft; --c)
            if (s[c] == value) {
                near = c;
                break;
            }
        for (int c = x0; c < x1; ++c) {
            near = s[c] == value ? c : near;
            const int dist = c - near;
            d[c - x0] = static_cast<D>(dist < far ? dist : far);
        }
        // Then at or right of it.
        near = x1 - 1 + far;
        for (int c = x1; c <= p.spanRight; ++c)
            if (s[c] == value) {
                near = c;
                break;
            }
        for (int c = x1 - 1; c >= x0; --c) {
            near = s[c] == value ? c : near;
            const int dist = near - c;
            if (dist < int(d[c - x0]))
                d[c - x0] = static_cast<D>(dist);
        }
    }
}

int DistanceWorker(void* runner, int first, int last, void* data)
{
    const cFloodMaskParams& p = *static_cast<const cFloodMaskParams*>(data);
    if (p.bytes == 4)
        Distances<std::uint32_t>(p, first, last);
    else if (p.bytes == 2)
        Distances<std::uint16_t>(p, first, last);
    else
        Distances<std::uint8_t>(p, first, last);
    return 1;
}

template <typename D>
void Grow(const cFloodMaskParams& p, int first, int last)
{
    std::vector<std::uint8_t> hit(std::size_t(p.w));
    const std::uint16_t value = static_cast<std::uint16_t>(p.value);
    for (int r = first; r <= last; ++r) {
        std::fill(hit.begin(), hit.end(), std::uint8_t(0));
        for (int j = -p.reach; j <= p.reach; ++j) {
            const int half = p.half[j + p.reach];
            if (half < 0 || r + j < 0 || r + j >= p.height)
                continue;
            const D* d = DistRow<D>(p, r + j);
            const D limit = static_cast<D>(half);
            std::uint8_t* h = hit.data();
            for (int i = 0; i < p.w; ++i)
                h[i] |= std::uint8_t(d[i] <= limit);
        }
        std::uint16_t* s = p.rows[r] + p.x;
        for (int i = 0; i < p.w; ++i) {
            const std::uint16_t v = s[i];
            if (v != value && (hit[i] || v == 1))
                s[i] = value;
        }
    }
}

void Run(MaskBlock* mask, double k, int rx, int ry, int x, int y, int w, int h, int value,
         int (*worker)(void*, int, int, void*))
{
    if (!mask || !mask->samples || !mask->rows || rx < 0 || ry < 0 || value < 0 || value > 65535)
        return;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + w, mask->width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + h, mask->height);
    if (x0 >= x1 || y0 >= y1)
        return;

    cFloodMaskParams p;
    p.rows = mask->rows;
    p.width = mask->width;
    p.height = mask->height;
    p.x = int(x0);
    p.y = int(y0);
    p.w = int(x1 - x0);
    p.h = int(y1 - y0);
    p.value = value;

    // Element rows and columns beyond the mask's size never reach a sample.
    p.reach = std::min(ry, mask->height - 1);
    const int top = std::min(rx, mask->width - 1);
    const double bound = double(rx) * double(ry);
    std::vector<int> half(std::size_t(2) * p.reach + 1);
    int maxHalf = -1;
    int usedReach = 0;
    for (int j = -p.reach; j <= p.reach; ++j) {
        half[j + p.reach] = ElementHalfWidth(k, j, bound, top);
        if (half[j + p.reach] >= 0) {
            maxHalf = std::max(maxHalf, half[j + p.reach]);
            usedReach = std::max(usedReach, j < 0 ? -j : j);
        }
    }
    p.half = half.data();

    // Every entry is written by the first pass: no clearing.
    cBlockBuffer dist;
    if (maxHalf >= 0) {
        p.spanLeft = std::max(0, p.x - maxHalf);
        p.spanRight = std::min(p.width - 1, p.x + p.w - 1 + maxHalf);
        p.distFirstRow = std::max(0, p.y - usedReach);
        const int distLastRow = std::min(p.height - 1, p.y + p.h - 1 + usedReach);
        const std::size_t n = std::size_t(distLastRow - p.distFirstRow + 1) * std::size_t(p.w);
        p.cap = maxHalf + 1;
        p.bytes = p.cap > 65535 ? 4 : p.cap > 255 ? 2 : 1;
        dist = cBlockBuffer::Of<std::uint32_t>((n * p.bytes + 3) / 4);
        p.dist = dist.As<std::uint32_t>();
        if (!p.dist)
            return;
        RunMultiProc(DistanceWorker, p.distFirstRow, distLastRow, &p);
    } else {
        // An empty element: nothing grows, only marks are settled.
        p.reach = 0;
        half.assign(1, -1);
        p.half = half.data();
        p.bytes = 1;
        p.dist = nullptr;
        p.distFirstRow = 0;
    }
    RunMultiProc(worker, p.y, p.y + p.h - 1, &p);
}

} // namespace

int ThreadBorderFlood(void* runner, int first, int last, void* data)
{
    const cFloodMaskParams& p = *static_cast<const cFloodMaskParams*>(data);
    if (p.bytes == 4)
        Grow<std::uint32_t>(p, first, last);
    else if (p.bytes == 2)
        Grow<std::uint16_t>(p, first, last);
    else
        Grow<std::uint8_t>(p, first, last);
    return 1;
}

int ThreadErodeFlood(void* runner, int first, int last, void* data)
{
    // Shrinking is growing the 0 samples.
    return ThreadBorderFlood(runner, first, last, data);
}

void DilateFloodMask(MaskBlock* mask, double k, int rx, int ry, int x, int y, int w, int h, int value)
{
    if (rx < 0 && ry < 0) {
        ErodeFloodMask(mask, k, -std::int64_t(rx) > 2147483647 ? 2147483647 : -rx,
                       -std::int64_t(ry) > 2147483647 ? 2147483647 : -ry, x, y, w, h);
        return;
    }
    Run(mask, k, rx, ry, x, y, w, h, value, ThreadBorderFlood);
}

void ErodeFloodMask(MaskBlock* mask, double k, int rx, int ry, int x, int y, int w, int h)
{
    Run(mask, k, rx, ry, x, y, w, h, 0, ThreadErodeFlood);
}
