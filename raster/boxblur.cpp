#include "raster/boxblur.h"

#include "core/cpuinfo.h"
#include "core/parallelprocess.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

enum class eBoxEdge { kZero, kMirror };

// Truncated division by d of any sum up to 255·d, by a multiply and a shift:
// exact while 255·d·(d - 1) < 2^k, which holds for d up to 2^22.
struct cBoxFastDivide {
    static constexpr std::uint64_t kLargest = std::uint64_t(1) << 22;
    explicit cBoxFastDivide(std::uint64_t d)
    {
        while ((std::uint64_t(1) << k) <= 255 * d * (d - 1))
            ++k;
        m = ((std::uint64_t(1) << k) + d - 1) / d;
    }
    unsigned operator()(std::uint64_t s) const { return unsigned((s * m) >> k); }
    std::uint64_t m = 1;
    int k = 0;
};

struct cBoxPlainDivide {
    explicit cBoxPlainDivide(std::uint64_t divisor) : d(divisor) {}
    unsigned operator()(std::uint64_t s) const { return unsigned(s / d); }
    std::uint64_t d;
};

// The window after the limits of the border rule; 0 when the blur does nothing.
long long LimitBoxWindow(int window, int width, int height, eBoxEdge edge)
{
    long long n = window;
    long long half = n / 2;
    long long const slack = edge == eBoxEdge::kZero ? 1 : 0;
    if (half - slack >= height) {
        n = 2LL * height - 1;
        half = n / 2;
    }
    if (half - slack >= width)
        n = 2LL * width - 1;
    return n >= 1 && n % 2 == 1 ? n : 0;
}

struct cBoxJob {
    unsigned char const* src;
    unsigned char* dst;
    int width;
    int height;
    int half;
    int bands;
};

// One band of output rows per item: column sums started from the band's first
// window, the row sum slid along each row, the column sums slid down a row.
template <int C, eBoxEdge E, class S, class Divide>
class cBoxBands final : public nOS::cParallelProcess {
public:
    cBoxBands(cBoxJob const& job, S* sums, Divide divide) : mJob(job), mSums(sums), mDivide(divide) {}

    void Apply() override { RunMulti(0, mJob.bands - 1); }

    void Run(int band) override
    {
        int const h = mJob.height;
        int const y0 = int(std::int64_t(band) * h / mJob.bands);
        int const y1 = int(std::int64_t(band + 1) * h / mJob.bands) - 1;
        if (y1 < y0)
            return;
        std::size_t const count = std::size_t(mJob.width) * C;
        S* col = mSums + std::size_t(band) * count;
        std::fill(col, col + count, S(0));
        for (int r = y0 - mJob.half; r <= y0 + mJob.half; ++r)
            if (unsigned char const* row = Row(r))
                for (std::size_t i = 0; i < count; ++i)
                    col[i] += row[i];
        for (int y = y0;; ++y) {
            Out(col, mJob.dst + std::size_t(y) * count);
            if (y == y1)
                break;
            unsigned char const* leave = Row(y - mJob.half);
            unsigned char const* enter = Row(y + mJob.half + 1);
            if (leave && enter) {
                for (std::size_t i = 0; i < count; ++i)
                    col[i] += S(enter[i]) - S(leave[i]);
            } else if (enter) {
                for (std::size_t i = 0; i < count; ++i)
                    col[i] += enter[i];
            } else if (leave) {
                for (std::size_t i = 0; i < count; ++i)
                    col[i] -= leave[i];
            }
        }
    }
    using nOS::cParallelProcess::Run;

private:
    // Source row r by the border rule; null outside the plane with the zero rule.
    unsigned char const* Row(int r) const
    {
        int const h = mJob.height;
        if constexpr (E == eBoxEdge::kZero) {
            if (r < 0 || r >= h)
                return nullptr;
        } else {
            r = r < 0 ? -r : r >= h ? 2 * (h - 1) - r : r;
        }
        return mJob.src + std::size_t(r) * std::size_t(mJob.width) * C;
    }

    // Column sum x, channel c, by the border rule.
    S At(S const* col, int x, int c) const
    {
        int const w = mJob.width;
        if constexpr (E == eBoxEdge::kZero) {
            if (x < 0 || x >= w)
                return 0;
        } else {
            x = x < 0 ? -x : x >= w ? 2 * (w - 1) - x : x;
        }
        return col[std::size_t(x) * C + std::size_t(c)];
    }

    void Out(S const* col, unsigned char* out) const
    {
        int const w = mJob.width;
        int const half = mJob.half;
        S s[C] = {};
        for (int k = -half; k <= half; ++k)
            for (int c = 0; c < C; ++c)
                s[c] += At(col, k, c);
        // Left of xa the window leaves the plane on the left, from xb on it
        // reaches past the right edge.
        int const xa = std::min(w, half);
        int const xb = std::max(xa, w - half - 1);
        auto edge = [&](int x) {
            for (int c = 0; c < C; ++c)
                out[std::size_t(x) * C + std::size_t(c)] = static_cast<unsigned char>(mDivide(s[c]));
            if (x + 1 < w)
                for (int c = 0; c < C; ++c)
                    s[c] += At(col, x + half + 1, c) - At(col, x - half, c);
        };
        for (int x = 0; x < xa; ++x)
            edge(x);
        if (xa < xb) {
            S const* add = col + std::size_t(xa + half + 1) * C;
            S const* sub = col + std::size_t(xa - half) * C;
            unsigned char* o = out + std::size_t(xa) * C;
            for (int x = xa; x < xb; ++x) {
                for (int c = 0; c < C; ++c) {
                    o[c] = static_cast<unsigned char>(mDivide(s[c]));
                    s[c] += add[c] - sub[c];
                }
                o += C;
                add += C;
                sub += C;
            }
        }
        for (int x = xb; x < w; ++x)
            edge(x);
    }

    cBoxJob mJob;
    S* mSums;
    Divide mDivide;
};

template <int C, eBoxEdge E, class S>
bool RunBoxBands(cBoxJob const& job, std::uint64_t divisor)
{
    std::size_t const count = std::size_t(job.width) * C * std::size_t(job.bands);
    std::unique_ptr<S[]> sums(new (std::nothrow) S[count]);
    if (!sums)
        return false;
    if (divisor <= cBoxFastDivide::kLargest) {
        cBoxBands<C, E, S, cBoxFastDivide> bands(job, sums.get(), cBoxFastDivide(divisor));
        bands.Apply();
    } else {
        cBoxBands<C, E, S, cBoxPlainDivide> bands(job, sums.get(), cBoxPlainDivide(divisor));
        bands.Apply();
    }
    return true;
}

// The blur of src into dst with a limited window n; false when the sums
// could not be allocated (dst not written).
template <int C, eBoxEdge E>
bool BoxBlur(unsigned char const* src, unsigned char* dst, int width, int height, long long n)
{
    cBoxJob const job{src, dst, width, height, int(n / 2), std::max(1, std::min(nOS::nCPUInfo::ProcessorCount(), height))};
    std::uint64_t const divisor = std::uint64_t(n) * std::uint64_t(n);
    // A window sum reaches at most 255·n².
    if (divisor < (std::uint64_t(1) << 32) / 255)
        return RunBoxBands<C, E, std::uint32_t>(job, divisor);
    return RunBoxBands<C, E, std::uint64_t>(job, divisor);
}

// The in-place blur: the blur reads a copy of the plane.
template <int C, eBoxEdge E>
void BoxBlurInPlace(unsigned char* data, int width, int height, int window)
{
    if (!data || width < 1 || height < 1)
        return;
    long long const n = LimitBoxWindow(window, width, height, E);
    if (n <= 1)
        return;
    std::size_t const bytes = std::size_t(width) * std::size_t(height) * C;
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[bytes]);
    if (!copy)
        return;
    std::memcpy(copy.get(), data, bytes);
    BoxBlur<C, E>(copy.get(), data, width, height, n);
}

} // namespace

void MegaBlur(unsigned char* plane, int width, int height, int window)
{
    BoxBlurInPlace<1, eBoxEdge::kZero>(plane, width, height, window);
}

void MegaBlurBorder(unsigned char* plane, int width, int height, int window)
{
    BoxBlurInPlace<1, eBoxEdge::kMirror>(plane, width, height, window);
}

void MegaBlurRGBABorder(Pixel* pixels, int width, int height, int window)
{
    BoxBlurInPlace<4, eBoxEdge::kMirror>(reinterpret_cast<unsigned char*>(pixels), width, height, window);
}

namespace {

template <int C>
bool MirroredBoxInto(unsigned char const* src, unsigned char* dst, int width, int height, int window)
{
    if (!src || !dst || width < 1 || height < 1)
        return false;
    long long const n = LimitBoxWindow(window, width, height, eBoxEdge::kMirror);
    if (n > 1 && BoxBlur<C, eBoxEdge::kMirror>(src, dst, width, height, n))
        return true;
    std::memcpy(dst, src, std::size_t(width) * std::size_t(height) * C);
    return n <= 1;
}

} // namespace

bool MegaBlurRGBABorder(Pixel const* src, Pixel* dst, int width, int height, int window)
{
    return MirroredBoxInto<4>(reinterpret_cast<unsigned char const*>(src), reinterpret_cast<unsigned char*>(dst), width,
                           height, window);
}

bool MegaBlurBorder(unsigned char const* src, unsigned char* dst, int width, int height, int window)
{
    return MirroredBoxInto<1>(src, dst, width, height, window);
}
