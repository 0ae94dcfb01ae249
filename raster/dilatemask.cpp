#include "raster/dilatemask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/polycoverage.h"
#include "platform/runmultiproc.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"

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

// The record of ThreadBorderMask.
struct cDilateMaskParams {
    const MaskBlock* src;
    MaskBlock* dst;
    const ByteBlock* elem;
    int hx, hy;
    int width; // columns written
    int mode;
    const cRun* runs;     // non-zero cells (modes 0 to 4) or cells above 16 (mode 5), by row
    const int* rowStart;  // runs of element row j: runs[rowStart[j]] .. runs[rowStart[j + 1] - 1]
};

ByteBlock* BuildMask(double rx, double ry)
{
    rx = rx > 0 ? rx : 0.0;
    ry = ry > 0 ? ry : 0.0;
    if (!(rx <= kMaxElementRadius) || !(ry <= kMaxElementRadius))
        return nullptr;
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
        for (int i = 0; i < w; ++i)
            row[i] = static_cast<std::uint8_t>(coverage[i] * 255.0);
    }
    return elem;
}

int FindMaskMax(const MaskBlock* mask, int x, int y, const ByteBlock* elem)
{
    if (!mask || !mask->samples || !elem || !elem->samples)
        return 0;
    const std::int64_t rowEnd = std::min<std::int64_t>(mask->height, std::int64_t(y) + elem->height);
    const std::int64_t colBegin = std::max(x, 0);
    const std::int64_t colEnd = std::min<std::int64_t>(std::int64_t(x) + elem->width, mask->width);
    int best = 0;
    for (std::int64_t r = std::max(y, 0); r < rowEnd; ++r) {
        const std::uint16_t* s = mask->samples + std::size_t(r) * mask->width;
        const std::uint8_t* e = elem->samples + std::size_t(r - y) * elem->width - x;
        for (std::int64_t c = colBegin; c < colEnd; ++c)
            if (e[c] != 0 && s[c] > best)
                best = s[c];
        if (best == 65535)
            return 65535;
    }
    return best;
}

namespace {

// Largest source sample under the runs placed with the element's top-left at (x, y).
int RunsMax(const cDilateMaskParams& p, int x, int y)
{
    const MaskBlock& m = *p.src;
    const int eh = p.elem->height;
    const int j0 = std::max(0, -y);
    const int j1 = std::min(eh, m.height - y);
    unsigned best = 0;
    for (int j = j0; j < j1; ++j) {
        const std::uint16_t* s = m.samples + std::size_t(y + j) * m.width;
        for (int k = p.rowStart[j]; k < p.rowStart[j + 1]; ++k) {
            const int c0 = std::max(x + p.runs[k].first, 0);
            const int c1 = std::min(x + p.runs[k].last, m.width - 1);
            for (int c = c0; c <= c1; ++c)
                best = s[c] > best ? s[c] : best;
        }
        if (best == 65535)
            return 65535;
    }
    return int(best);
}

// Largest s * e over the cells of coverage above 16, stopping once it reaches 65535 * 255.
std::uint32_t RunsWeightedMax(const cDilateMaskParams& p, int x, int y)
{
    const MaskBlock& m = *p.src;
    const ByteBlock& e = *p.elem;
    const int j0 = std::max(0, -y);
    const int j1 = std::min(e.height, m.height - y);
    std::uint32_t best = 0;
    for (int j = j0; j < j1; ++j) {
        const std::uint16_t* s = m.samples + std::size_t(y + j) * m.width;
        const std::uint8_t* cells = e.samples + std::size_t(j) * e.width - x;
        for (int k = p.rowStart[j]; k < p.rowStart[j + 1]; ++k) {
            const int c0 = std::max(x + p.runs[k].first, 0);
            const int c1 = std::min(x + p.runs[k].last, m.width - 1);
            for (int c = c0; c <= c1; ++c) {
                const std::uint32_t v = std::uint32_t(s[c]) * cells[c];
                best = v > best ? v : best;
            }
        }
        if (best > 16711424u)
            return best;
    }
    return best;
}

} // namespace

int ThreadBorderMask(void* runner, int first, int last, void* data)
{
    const cDilateMaskParams& p = *static_cast<const cDilateMaskParams*>(data);
    for (int y = first; y <= last; ++y) {
        std::uint16_t* d = p.dst->samples + std::size_t(y) * p.dst->width;
        for (int x = 0; x < p.width; ++x) {
            if (p.mode == kDilateWeighted) {
                d[x] = static_cast<std::uint16_t>(RunsWeightedMax(p, x - p.hx, y - p.hy) / 255);
                continue;
            }
            const int v = RunsMax(p, x - p.hx, y - p.hy);
            switch (p.mode) {
            case kDilateReplace:
                d[x] = static_cast<std::uint16_t>(v);
                break;
            case kDilateAdd:
                d[x] = static_cast<std::uint16_t>(std::min(65535, d[x] + v));
                break;
            case kDilateSubtract:
                d[x] = static_cast<std::uint16_t>(std::max(0, d[x] - v));
                break;
            case kDilateMax:
                d[x] = static_cast<std::uint16_t>(std::max<int>(d[x], v));
                break;
            case kDilateMin:
                d[x] = static_cast<std::uint16_t>(std::min<int>(d[x], v));
                break;
            default:
                break;
            }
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
        if (!copy->samples) {
            delete copy;
            return;
        }
        std::memcpy(copy->samples, src->samples, std::size_t(src->width) * src->height * sizeof(std::uint16_t));
        src = copy;
    }
    ByteBlock* elem = BuildMask(std::max(rx, 1.0), std::max(ry, 1.0));
    if (elem) {
        // Runs of the cells that count, by element row.
        std::vector<cRun> runs;
        std::vector<int> rowStart(std::size_t(elem->height) + 1, 0);
        const int threshold = mode == kDilateWeighted ? 16 : 0;
        for (int j = 0; j < elem->height; ++j) {
            rowStart[j] = int(runs.size());
            const std::uint8_t* row = elem->samples + std::size_t(j) * elem->width;
            for (int i = 0; i < elem->width;) {
                if (row[i] <= threshold) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end + 1 < elem->width && row[end + 1] > threshold)
                    ++end;
                runs.push_back({j, i, end});
                i = end + 1;
            }
        }
        rowStart[elem->height] = int(runs.size());

        cDilateMaskParams p;
        p.src = src;
        p.dst = dst;
        p.elem = elem;
        p.hx = elem->width / 2;
        p.hy = elem->height / 2;
        p.width = width;
        p.mode = mode;
        p.runs = runs.data();
        p.rowStart = rowStart.data();
        if (dst->height > 14)
            RunMultiProc(ThreadBorderMask, 0, dst->height - 1, &p);
        else
            ThreadBorderMask(nullptr, 0, dst->height - 1, &p);
        FreeByteBlock(elem);
    }
    delete copy;
}
