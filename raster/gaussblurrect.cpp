/*
 * Blurs a clipped rectangle of a 16-bit mask by a row pass and then a column pass, either
 * replacing the samples or adding twice the blur to them. GaussianBlurMaskPosMode fills one
 * parameter record on its stack and starts the workers through RunMultiProc. A worker call builds
 * its own weights, picks the integer or the double kernel and convolves zero-padded copies. The
 * column pass reads what the row pass wrote inside the rectangle, and the rows above and below it
 * as they stood.
 */
#include "raster/gaussblurrect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/runmultiproc.h"
#include "raster/gausskernel.h"
#include "raster/gaussweights.h"
#include "raster/maskblock.h"

using namespace nGaussKernel;

namespace {

// Columns of a column-worker strip.
constexpr int kStrip = 16;

// The weights of taps 0 .. ceil(r) (only the centre for r <= 0), 256 at the
// centre; returns the sum of the symmetric kernel.
std::int64_t RectWeights(double r, std::vector<unsigned short>& w)
{
    // A radius of 2.5 gives 3 taps on each side and 5 entries: the centre, three weights and a
    // closing 0. The workers then pass w.size() - 1, here 4, as the tap count that includes the
    // centre.
    const int taps = r > 0 ? static_cast<int>(std::ceil(r)) : 0;
    w.assign(std::size_t(taps) + 2, 0);
    w[0] = 256;
    std::int64_t sum = 256;
    if (taps > 0) {
        const double c = GaussFalloff(r);
        for (int k = 1; k <= taps; ++k) {
            w[k] = static_cast<unsigned short>(GaussWeight(c, double(k)));
            sum += 2 * std::int64_t(w[k]);
        }
    }
    return sum;
}

// Writes n blurred samples back by the mode (sums of per elements each).
template <typename M, typename A>
void Store(std::uint16_t* dst, const A* acc, int n, std::int64_t sum, int mode)
{
    const double inv = 1.0 / double(sum);
    if (mode == 0) {
        for (int i = 0; i < n; ++i)
            dst[i] = static_cast<std::uint16_t>(static_cast<std::int64_t>(double(M::Get(acc + M::kPer * i)) * inv));
    } else {
        const double twice = inv + inv;
        for (int i = 0; i < n; ++i) {
            // dst[i] still holds the sample from before this pass: 1000 with a blur of 500 becomes
            // 2 * 500 + 1000 = 2000. The 64-bit sum can go past 65535 before it is cut, where 16
            // bits would wrap.
            const std::int64_t v = static_cast<std::int64_t>(double(M::Get(acc + M::kPer * i)) * twice) + dst[i];
            dst[i] = static_cast<std::uint16_t>(v < 65535 ? v : 65535);
        }
    }
}

template <typename K>
void RectRows(const K& kernel, const cGaussMaskPosParams& p, int first, int last, std::int64_t sum)
{
    typedef cMaskElems<K> M;
    constexpr int per = M::kPer;
    const int pad = kernel.Pad();
    const int count = RoundUp(per * p.w, K::kBlock);
    std::vector<typename K::Elem> buffer(std::size_t(2) * per * pad + count);
    std::vector<typename K::Acc> out(count);
    typename K::Elem* line = buffer.data() + std::size_t(per) * pad;
    // Columns of the mask that the line holds; outside them it stays 0.
    const int lo = std::max(0, p.x - pad);
    // The reach follows the rounded-up count, not p.w. With p.x = 10, p.w = 5, a pad of 3 and the
    // double kernel, count is 8 and columns 7 to 20 are loaded if the mask has them. The range is
    // the same for each row, so nothing of the previous row stays in the line.
    const int hi = std::min(p.width - 1, p.x + count / per - 1 + pad);
    for (int r = first; r <= last; ++r) {
        std::uint16_t* row = p.rows[r];
        for (int c = lo; c <= hi; ++c)
            M::Put(line + std::ptrdiff_t(per) * (c - p.x), row[c]);
        kernel.Convolve(out.data(), line, count, per);
        Store<M>(row + p.x, out.data(), p.w, sum, p.mode);
    }
}

template <typename K>
void RectColumns(const K& kernel, const cGaussMaskPosParams& p, int first, int last, std::int64_t sum)
{
    typedef cMaskElems<K> M;
    constexpr int per = M::kPer;
    constexpr int stride = per * kStrip;
    static_assert(stride % K::kBlock == 0);
    const int pad = kernel.Pad();
    std::vector<typename K::Elem> buffer((std::size_t(p.h) + 2 * std::size_t(pad)) * stride);
    typename K::Acc out[stride];
    typename K::Elem* strip = buffer.data() + std::size_t(pad) * stride;
    const int lo = std::max(0, p.y - pad);
    const int hi = std::min(p.height - 1, p.y + p.h - 1 + pad);
    for (int x0 = first; x0 <= last; x0 += kStrip) {
        const int n = std::min(kStrip, last - x0 + 1);
        for (int r = lo; r <= hi; ++r) {
            const std::uint16_t* src = p.rows[r] + x0;
            // Rows above the rectangle give a negative offset, which lands in the pad rows before
            // strip. Rows outside the mask are not loaded and keep the zeros the buffer was built
            // with.
            typename K::Elem* s = strip + std::ptrdiff_t(r - p.y) * stride;
            for (int i = 0; i < n; ++i)
                M::Put(s + per * i, src[i]);
            for (int i = n; i < kStrip; ++i)
                M::Put(s + per * i, 0);
        }
        // The strip is fully loaded before the first store, so no blurred row feeds the next one.
        for (int i = 0; i < p.h; ++i) {
            kernel.Convolve(out, strip + std::size_t(i) * stride, stride, stride);
            Store<M>(p.rows[p.y + i] + x0, out, n, sum, p.mode);
        }
    }
}

double LimitRadius(double r, int size)
{
    // NaN would fail the comparison below and come out as top, the widest blur; as 0 it makes the
    // caller skip the pass. For a size of 100, top is 49.
    if (std::isnan(r))
        return 0.0;
    const double top = double(size / 2 - 1);
    return r < top ? r : top;
}

} // namespace

int ThreadGaussianBlurMaskPosModeX(void* runner, int first, int last, void* data)
{
    const cGaussMaskPosParams& p = *static_cast<const cGaussMaskPosParams*>(data);
    if (first > last || (p.mode != 0 && p.mode != 1) || p.w < 1)
        return 1;
    std::vector<unsigned short> w;
    const std::int64_t sum = RectWeights(p.rx, w);
    const int taps = int(w.size()) - 1;
    if (cPairKernel::Fits(sum))
        RectRows(cPairKernel(w.data(), taps), p, first, last, sum);
    else
        RectRows(cDoubleKernel(w.data(), taps), p, first, last, sum);
    return 1;
}

int ThreadGaussianBlurMaskPosModeY(void* runner, int first, int last, void* data)
{
    const cGaussMaskPosParams& p = *static_cast<const cGaussMaskPosParams*>(data);
    if (first > last || (p.mode != 0 && p.mode != 1) || p.h < 1)
        return 1;
    std::vector<unsigned short> w;
    const std::int64_t sum = RectWeights(p.ry, w);
    const int taps = int(w.size()) - 1;
    if (cPairKernel::Fits(sum))
        RectColumns(cPairKernel(w.data(), taps), p, first, last, sum);
    else
        RectColumns(cDoubleKernel(w.data(), taps), p, first, last, sum);
    return 1;
}

void GaussianBlurMaskPosMode(double rx, double ry, MaskBlock* mask, int x, int y, int w, int h, int mode)
{
    if (!mask || !mask->samples || !mask->rows || (mode != 0 && mode != 1))
        return;
    // The 64-bit sums keep x + w from overflowing. A rectangle at x = -5 with w = 20 is cut to
    // columns 0 to 14, and a width of 0 or less leaves by the test below.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + w, mask->width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + h, mask->height);
    if (x0 >= x1 || y0 >= y1)
        return;
    cGaussMaskPosParams p;
    p.rows = mask->rows;
    p.x = int(x0);
    p.y = int(y0);
    p.w = int(x1 - x0);
    p.h = int(y1 - y0);
    p.width = mask->width;
    p.height = mask->height;
    p.rx = LimitRadius(rx, mask->width);
    p.ry = LimitRadius(ry, mask->height);
    p.mode = mode;
    // The workers read p through this pointer, so it must outlive them, and the rows must be
    // complete before the column pass reads them.
    if (p.rx != 0)
        RunMultiProc(ThreadGaussianBlurMaskPosModeX, p.y, p.y + p.h - 1, &p);
    if (p.ry != 0)
        RunMultiProc(ThreadGaussianBlurMaskPosModeY, p.x, p.x + p.w - 1, &p);
}

void GaussianBlurMaskPos(double rx, double ry, MaskBlock* mask, int x, int y, int w, int h)
{
    GaussianBlurMaskPosMode(rx, ry, mask, x, y, w, h, 0);
}
