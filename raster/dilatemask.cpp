/*
 * Spreads the bright parts of a 16-bit mask by an elliptical element: a pixel takes the largest
 * source value under the element, which is then combined with dst as the mode says. DilateMask
 * builds the element with BuildMask, reduces it to runs and partial cells by row, and hands these
 * to ThreadBorderMask, which works on bands of dst rows. Bands read source rows outside their own,
 * so source and destination must differ by then. FindMaskMax finds the maximum for one position by
 * direct search.
 */
#include "raster/dilatemask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/polycoverage.h"
#include "core/runmultiproc.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/windowmax.h"

namespace {

// Larger elements are not built (2 ceil(r) + 1 cells must stay well inside an int).
constexpr double kMaxElementRadius = 1 << 24;

// A run of cells of one element row: element columns first .. last.
struct cRun {
    int row;
    int first;
    int last;
};

} // namespace

// One element cell of partial coverage: column, coverage.
struct cPartialCell {
    int column;
    unsigned coverage;
};

// The record of ThreadBorderMask. The element is kept as runs of cells by row:
// for modes 0 to 4 the runs of non-zero cells; for mode 5 the runs of full
// cells (255) and, apart, the cells of partial coverage above 16.
struct cDilateMaskParams {
    const MaskBlock* src;
    MaskBlock* dst;
    int ew, eh;   // element size
    int hx, hy;   // element centre
    int width;    // columns written
    int mode;
    const cRun* runs;
    const int* runStart;        // runs of element row j: runStart[j] .. runStart[j + 1] - 1
    const cPartialCell* cells;
    const int* cellStart;       // partial cells of element row j, likewise
};

ByteBlock* BuildMask(double rx, double ry)
{
    // The comparison also turns NaN into 0; infinity is caught by the radius limit below.
    rx = rx > 0 ? rx : 0.0;
    ry = ry > 0 ? ry : 0.0;
    if (!(rx <= kMaxElementRadius) || !(ry <= kMaxElementRadius))
        return nullptr;
    // The size is odd, so a middle cell exists: rx = 2.5 gives 7 columns with the ellipse centred
    // at 3.5, the middle of column 3.
    const int w = 2 * static_cast<int>(std::ceil(rx)) + 1;
    const int h = 2 * static_cast<int>(std::ceil(ry)) + 1;
    ByteBlock* elem = AllocByteBlock(w, h);
    if (!elem)
        return nullptr;
    nDrawing::cPolygon polygon(h, 32);
    polygon.Begin();
    for (int i = 0; i < 36; ++i) {
        const double a = i * 6.283185307179586 / 36.0;
        polygon.Point(static_cast<float>(std::cos(a) * rx + w * 0.5), static_cast<float>(std::sin(a) * ry + h * 0.5));
    }
    polygon.End();
    std::vector<double> coverage(std::size_t(w), 0.0);
    for (int j = 0; j < h; ++j) {
        if (!polygon.ScanLine(j, 0, w, coverage.data(), true))
            continue;
        std::uint8_t* row = elem->samples + std::size_t(j) * w;
        // Truncation keeps 255 for cells of full coverage, which the weighted mode treats apart.
        for (int i = 0; i < w; ++i)
            row[i] = static_cast<std::uint8_t>(coverage[i] * 255.0);
    }
    return elem;
}

// The element's top left cell lies at (x, y) on the mask, and both may be negative. The result is
// 0 when nothing overlaps.
int FindMaskMax(const MaskBlock* mask, int x, int y, const ByteBlock* elem)
{
    if (!mask || !mask->samples || !elem || !elem->samples)
        return 0;
    // 64-bit sums keep y + height from overflowing an int.
    const std::int64_t rowEnd = std::min<std::int64_t>(mask->height, std::int64_t(y) + elem->height);
    const std::int64_t colBegin = std::max(x, 0);
    const std::int64_t colEnd = std::min<std::int64_t>(std::int64_t(x) + elem->width, mask->width);
    int best = 0;
    for (std::int64_t r = std::max(y, 0); r < rowEnd; ++r) {
        const std::uint16_t* s = mask->samples + std::size_t(r) * mask->width;
        // Shifted by -x so that one column index serves both rows: at x = -2, mask column 0 meets
        // element column 2.
        const std::uint8_t* e = elem->samples + std::size_t(r - y) * elem->width - x;
        for (std::int64_t c = colBegin; c < colEnd; ++c)
            if (e[c] != 0 && s[c] > best)
                best = s[c];
        if (best == 65535)
            return 65535;
    }
    return best;
}

int ThreadBorderMask(void* runner, int first, int last, void* data)
{
    const cDilateMaskParams& p = *static_cast<const cDilateMaskParams*>(data);
    const MaskBlock& src = *p.src;
    const int w = p.width;
    if (first > last || w < 1)
        return 1;
    cWindowMax<std::uint16_t> rows(w, p.hx, p.ew);
    std::vector<std::uint16_t> flat(static_cast<std::size_t>(w));
    // Stays empty outside the weighted mode, where there are no partial cells and the loop over
    // them does not run.
    std::vector<std::uint32_t> weighted(p.mode == kDilateWeighted ? std::size_t(w) : 0);
    for (int y = first; y <= last; ++y) {
        std::fill(flat.begin(), flat.end(), std::uint16_t(0));
        std::fill(weighted.begin(), weighted.end(), 0u);
        for (int j = 0; j < p.eh; ++j) {
            // Element cell (i, j) lies over source column x - hx + i, row y - hy + j, for the
            // pixel (x, y); rows off the mask count as 0.
            const int sy = y - p.hy + j;
            if (sy < 0 || sy >= src.height || (p.runStart[j] == p.runStart[j + 1] && p.cellStart[j] == p.cellStart[j + 1]))
                continue;
            rows.Load(src.samples + std::size_t(sy) * src.width, src.width);
            for (int k = p.runStart[j]; k < p.runStart[j + 1]; ++k)
                rows.Apply(flat.data(), p.runs[k].first - p.hx, p.runs[k].last - p.runs[k].first + 1);
            for (int k = p.cellStart[j]; k < p.cellStart[j + 1]; ++k) {
                // The index reaches from -hx up to w - 1 + hx, so Row() must be readable beyond
                // both ends of the row.
                const std::uint16_t* s = rows.Row() + (p.cells[k].column - p.hx);
                const std::uint32_t e = p.cells[k].coverage;
                std::uint32_t* m = weighted.data();
                for (int x = 0; x < w; ++x)
                    m[x] = std::max(m[x], s[x] * e);
            }
        }
        std::uint16_t* d = p.dst->samples + std::size_t(y) * p.dst->width;
        const std::uint16_t* f = flat.data();
        switch (p.mode) {
        case kDilateReplace:
            std::copy(f, f + w, d);
            break;
        case kDilateAdd:
            for (int x = 0; x < w; ++x)
                d[x] = static_cast<std::uint16_t>(std::min(65535, d[x] + f[x]));
            break;
        case kDilateSubtract:
            for (int x = 0; x < w; ++x)
                d[x] = static_cast<std::uint16_t>(std::max(0, d[x] - f[x]));
            break;
        case kDilateMax:
            for (int x = 0; x < w; ++x)
                d[x] = std::max(d[x], f[x]);
            break;
        case kDilateMin:
            for (int x = 0; x < w; ++x)
                d[x] = std::min(d[x], f[x]);
            break;
        case kDilateWeighted:
            // Full cells count with weight 255, partial ones with their coverage, and the division
            // comes last. A value of 60000 under coverage 128 alone gives 7680000 / 255 = 30117;
            // the largest product, 255 · 65535, fits in 32 bits.
            for (int x = 0; x < w; ++x)
                d[x] = static_cast<std::uint16_t>(std::max(255 * std::uint32_t(f[x]), weighted[x]) / 255);
            break;
        default:
            break;
        }
    }
    return 1;
}

void DilateMask(const MaskBlock* src, MaskBlock* dst, double rx, double ry, eDilateMode mode)
{
    if (!src || !dst || !src->samples || !dst->samples)
        return;
    const int width = std::min(src->width, dst->width);
    const int height = std::min(src->height, dst->height);
    // Radii of 1 or less do not spread: the common area is copied whatever the mode, and one mask
    // given twice stays as it is.
    if (rx <= 1 && ry <= 1) {
        if (src != dst)
            for (int y = 0; y < height; ++y)
                std::memcpy(dst->samples + std::size_t(y) * dst->width, src->samples + std::size_t(y) * src->width,
                            std::size_t(width) * sizeof(std::uint16_t));
        return;
    }
    if (mode < kDilateReplace || mode > kDilateWeighted)
        return;
    // The bands read source rows around their own: dilate from a copy when
    // the two are one mask.
    MaskBlock* copy = nullptr;
    if (src == dst) {
        copy = new MaskBlock(src->width, src->height, false);
        // Without the copy nothing is written, and dst keeps its samples.
        if (!copy->samples) {
            delete copy;
            return;
        }
        std::memcpy(copy->samples, src->samples, std::size_t(src->width) * src->height * sizeof(std::uint16_t));
        src = copy;
    }
    // One radius may still be below 1 and is raised: rx = 5, ry = 0 gives an 11 x 3 element, where
    // a radius of 0 would give an ellipse without area.
    ByteBlock* elem = BuildMask(std::max(rx, 1.0), std::max(ry, 1.0));
    if (elem) {
        // Runs of the cells that count, by element row: non-zero cells, or for
        // mode 5 full cells in runs and cells above 16 one by one.
        std::vector<cRun> runs;
        std::vector<cPartialCell> cells;
        std::vector<int> runStart(std::size_t(elem->height) + 1, 0);
        std::vector<int> cellStart(std::size_t(elem->height) + 1, 0);
        const bool weighted = mode == kDilateWeighted;
        for (int j = 0; j < elem->height; ++j) {
            runStart[j] = int(runs.size());
            cellStart[j] = int(cells.size());
            const std::uint8_t* row = elem->samples + std::size_t(j) * elem->width;
            auto inRun = [&](int i) { return weighted ? row[i] == 255 : row[i] != 0; };
            for (int i = 0; i < elem->width;) {
                // In the weighted mode a row 10, 100, 255, 255, 40 gives cells 1 and 4 and the run
                // 2 to 3, dropping the 10; in the other modes it is one run, 0 to 4.
                if (weighted && row[i] > 16 && row[i] < 255)
                    cells.push_back({i, row[i]});
                if (!inRun(i)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end + 1 < elem->width && inRun(end + 1))
                    ++end;
                runs.push_back({j, i, end});
                i = end + 1;
            }
        }
        // The extra entry closes the last row, so the bands can read the start of row j + 1 there
        // too.
        runStart[elem->height] = int(runs.size());
        cellStart[elem->height] = int(cells.size());

        cDilateMaskParams p;
        p.src = src;
        p.dst = dst;
        p.ew = elem->width;
        p.eh = elem->height;
        p.hx = elem->width / 2;
        p.hy = elem->height / 2;
        p.width = width;
        p.mode = mode;
        p.runs = runs.data();
        p.runStart = runStart.data();
        p.cells = cells.data();
        p.cellStart = cellStart.data();
        // Up to 14 rows run on the calling thread. The record points into vectors local to this
        // block, so the bands have to end before it does.
        if (dst->height > 14)
            RunMultiProc(ThreadBorderMask, 0, dst->height - 1, &p);
        else
            ThreadBorderMask(nullptr, 0, dst->height - 1, &p);
        FreeByteBlock(elem);
    }
    // Null unless src was dst; the caller's masks are not freed here.
    delete copy;
}
