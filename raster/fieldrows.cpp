/*
 * Supplies the row arithmetic on which the field transfers are built. A caller plans a line once
 * with PlanLine, then for each destination row gets two source rows and a weight from PairRows and
 * passes them to ResampleLine. RebuildRows serves the transfers that do not scale. RunRows splits
 * the work into bands, so the plan is only read while they run and each band needs its own scratch
 * row.
 */
#include "raster/fieldrows.h"

#include <cstring>
#include <new>

#include "core/runmultiproc.h"
#include "raster/stretch.h"

namespace nField {

cRowPair PairRows(int pos, int j, float f, int h, bool unknownReadsRowZero)
{
    cRowPair p;
    switch (pos) {
    case kOddField: {
        const int last = LastOdd(h);
        // Field rows lie two apart, so the fraction is halved. At position 3.5 rows 3 and 5 get
        // weight 0.25; at 4.5 the same rows get 0.75.
        if (j & 1) {
            p.r0 = j;
            p.r1 = j + 2 < last ? j + 2 : last;
            p.f = f / 2;
        } else {
            p.r0 = j - 1 > 1 ? j - 1 : 1;
            p.r1 = j + 1 < last ? j + 1 : last;
            p.f = f / 2 + 0.5f;
        }
        break;
    }
    case kEvenField: {
        const int last = LastEven(h);
        if ((j & 1) == 0) {
            p.r0 = j;
            p.r1 = j + 2 < last ? j + 2 : last;
            p.f = f / 2;
        } else {
            p.r0 = j - 1 > 0 ? j - 1 : 0;
            p.r1 = j + 1 < last ? j + 1 : last;
            p.f = f / 2 + 0.5f;
        }
        break;
    }
    default:
        if (pos != kFrame && unknownReadsRowZero) {
            p.r0 = 0;
            p.r1 = 0;
        } else {
            p.r0 = j;
            p.r1 = j + 1 < h - 1 ? j + 1 : h - 1;
        }
        p.f = f;
        break;
    }
    // Catches positions outside the source and blocks too low to hold a row of the field.
    p.r0 = ClampRow(p.r0, h);
    p.r1 = ClampRow(p.r1, h);
    return p;
}

// At the edges both rows fall together: for an odd field with h = 5, row 0 uses row 1 twice and
// row 4 uses row 3 twice. The outputs are set only when the result is true.
bool RebuildRows(int pos, int y, int h, int* a, int* b)
{
    if (pos == kOddField && (y & 1) == 0) {
        *a = y - 1 > 1 ? y - 1 : 1;
        const int last = LastOdd(h);
        *b = y + 1 < last ? y + 1 : last;
    } else if (pos == kEvenField && (y & 1) != 0) {
        *a = y - 1;
        const int last = LastEven(h);
        *b = y + 1 < last ? y + 1 : last;
    } else {
        return false;
    }
    *a = ClampRow(*a, h);
    *b = ClampRow(*b, h);
    return true;
}

namespace {

// StretchLineBilinear's arithmetic for one position, with the columns kept inside the
// row: a position left of column 0 or at or past the last column reads that edge column.
inline Pixel EdgePixel(const Pixel* row0, const Pixel* row1, float p, float fy, int width)
{
    int i0, i1;
    float fx;
    // Written as a negation so that NaN also takes the left edge.
    if (!(p >= 0.0f)) {
        i0 = i1 = 0;
        fx = 0.0f;
    } else {
        const int t = TruncF(p);
        if (t >= width - 1) {
            i0 = i1 = width - 1;
            fx = 0.0f;
        } else {
            i0 = t;
            i1 = t + 1;
            fx = p - static_cast<float>(t);
        }
    }
    const float gx = 1.0f - fx;
    const float wy0 = 1.0f - fy;
    const Pixel a = row0[i0], b = row0[i1], c = row1[i0], d = row1[i1];
    Pixel out = 0;
    for (int s = 0; s < 32; s += 8) {
        float v = (static_cast<float>((a >> s) & 0xffu) * gx) * wy0 + (static_cast<float>((b >> s) & 0xffu) * fx) * wy0 +
                  (static_cast<float>((c >> s) & 0xffu) * gx) * fy + (static_cast<float>((d >> s) & 0xffu) * fx) * fy;
        v = v > 0.0f ? v : 0.0f;
        v = v < 255.0f ? v : 255.0f;
        out |= Pixel(static_cast<int>(v)) << s;
    }
    return out;
}

inline bool Inside(float p, float last)
{
    return p >= 0.0f && p < last;
}

} // namespace

// Walks the positions by the same repeated addition as ResampleLine, so rounding cannot put them
// in different runs. For x = -1, dx = 0.5, n = 8 and width 3, first is 2, count 4 and afterX 2.
cLinePlan PlanLine(float x, float dx, int n, int width)
{
    cLinePlan plan;
    plan.x = x;
    plan.dx = dx;
    plan.n = n > 0 ? n : 0;
    plan.width = width;
    const float last = static_cast<float>(width - 1);
    float p = x;
    int k = 0;
    while (k < plan.n && !Inside(p, last)) {
        p += dx;
        ++k;
    }
    plan.first = k;
    plan.firstX = p;
    while (k < plan.n && Inside(p, last)) {
        p += dx;
        ++k;
    }
    plan.count = k - plan.first;
    plan.afterX = p;
    return plan;
}

void ResampleLine(const Pixel* row0, const Pixel* row1, Pixel* out, float fy, const cLinePlan& plan)
{
    float p = plan.x;
    for (int k = 0; k < plan.first; ++k, p += plan.dx)
        out[k] = EdgePixel(row0, row1, p, fy, plan.width);
    if (plan.count > 0)
        StretchLineBilinear(row0, row1, out + plan.first, plan.firstX, fy, plan.dx, plan.count);
    p = plan.afterX;
    for (int k = plan.first + plan.count; k < plan.n; ++k, p += plan.dx)
        out[k] = EdgePixel(row0, row1, p, fy, plan.width);
}

void ReversePixels(Pixel* p, int n)
{
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        const Pixel t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
}

cScratchRow::cScratchRow(std::size_t n)
{
    if (n <= kLocal) {
        mRow = mLocal;
    } else {
        // A failed allocation leaves mRow null instead of throwing, so callers must check Valid
        // before using the row.
        mHeap.reset(new (std::nothrow) Pixel[n]);
        mRow = mHeap.get();
    }
}

// The direct call passes null as the worker's first argument, so a worker must not depend on it.
void RunRows(int (*worker)(void*, int, int, void*), int first, int last, void* data, long long pixelsPerRow)
{
    if (first > last)
        return;
    if ((static_cast<long long>(last) - first + 1) * pixelsPerRow >= kParallelPixels)
        RunMultiProc(worker, first, last, data);
    else
        worker(nullptr, first, last, data);
}

bool Usable(const RGBABlock* b)
{
    return b && b->pixels && b->width > 0 && b->height > 0;
}

} // namespace nField
