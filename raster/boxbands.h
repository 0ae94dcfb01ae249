// The bands of rows of the box blur. The templates are file-local: the file is
// compiled for the baseline processor (boxblur.cpp) and for AVX2
// (boxblur_avx2.cpp), each with its own copy.
#pragma once

#include "core/parallelprocess.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

enum class eBoxEdge { kZero, kMirror };

// One blur of src into dst (not overlapping) with a limited odd window.
struct cBoxJob {
    unsigned char const* src;
    unsigned char* dst;
    int width;
    int height;
    int half;            // the window's half-width
    int bands;           // bands of rows run over the processors
    int channels;        // 1 or 4 interleaved
    bool mirror;         // reflected borders, else zero
    std::uint64_t divisor; // the window's n²
};

// RunBoxJob built for AVX2: to be called only where the processor has it.
bool RunBoxJobAVX2(cBoxJob const& job);

namespace {

// Four 32-bit sums of a pixel.
using tBoxLanes = std::uint32_t __attribute__((vector_size(16)));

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
    // A row of sums, each below 255·d < 2^30; m < 2^32 then, so that each
    // product is one 32 x 32 -> 64-bit multiply.
    void Row(std::uint32_t const* __restrict s, unsigned char* __restrict out, std::size_t n) const
    {
        std::uint64_t const mm = std::uint32_t(m);
        int const kk = k;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>((std::uint64_t(s[i]) * mm) >> kk);
    }
    std::uint64_t m = 1;
    int k = 0;
};

// The same in 32 bits, for the small windows whose products s·m stay below 2^32.
struct cBoxNarrowDivide {
    explicit cBoxNarrowDivide(cBoxFastDivide const& wide) : m(std::uint32_t(wide.m)), k(wide.k) {}
    static bool Fits(cBoxFastDivide const& wide, std::uint64_t d)
    {
        return wide.k < 32 && 255 * (std::uint64_t(1) << wide.k) + 255 * d < (std::uint64_t(1) << 32);
    }
    void Row(std::uint32_t const* __restrict s, unsigned char* __restrict out, std::size_t n) const
    {
        std::uint32_t const mm = m;
        int const kk = k;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>((s[i] * mm) >> kk);
    }
    std::uint32_t m;
    int k;
};

// The same by a float multiply, for divisors up to 2^14: (s + 0.5)·fl(1/d),
// s + 0.5 exact, lies within 255.6·2^-23 < 0.5/d of (s + 0.5)/d, which is
// itself at least 0.5/d away from any whole number: its truncation is s / d.
struct cBoxFloatDivide {
    static constexpr std::uint64_t kLargest = std::uint64_t(1) << 14;
    explicit cBoxFloatDivide(std::uint64_t d) : inverse(1.0f / float(d)) {}
    void Row(std::uint32_t const* __restrict s, unsigned char* __restrict out, std::size_t n) const
    {
        float const inv = inverse;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(int((float(int(s[i])) + 0.5f) * inv));
    }
    float inverse;
};

struct cBoxPlainDivide {
    explicit cBoxPlainDivide(std::uint64_t divisor) : d(divisor) {}
    template <class S>
    void Row(S const* s, unsigned char* out, std::size_t n) const
    {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(s[i] / d);
    }
    std::uint64_t d;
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
        S* col = mSums + std::size_t(band) * 2 * count;
        S* sums = col + count;
        std::fill(col, col + count, S(0));
        for (int r = y0 - mJob.half; r <= y0 + mJob.half; ++r)
            if (unsigned char const* row = Row(r))
                for (std::size_t i = 0; i < count; ++i)
                    col[i] += row[i];
        for (int y = y0;; ++y) {
            Out(col, sums, mJob.dst + std::size_t(y) * count);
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

    // The row sums slid along the column sums into sums, then divided into out.
    void Out(S const* col, S* sums, unsigned char* out) const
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
                sums[std::size_t(x) * C + std::size_t(c)] = s[c];
            if (x + 1 < w)
                for (int c = 0; c < C; ++c)
                    s[c] += At(col, x + half + 1, c) - At(col, x - half, c);
        };
        for (int x = 0; x < xa; ++x)
            edge(x);
        if constexpr (C == 4 && sizeof(S) == 4) {
            if (xa < xb)
                Middle4(col, sums, xa, xb, s);
        } else if (xa < xb) {
            S const* add = col + std::size_t(xa + half + 1) * C;
            S const* sub = col + std::size_t(xa - half) * C;
            S* o = sums + std::size_t(xa) * C;
            for (int x = xa; x < xb; ++x) {
                for (int c = 0; c < C; ++c) {
                    o[c] = s[c];
                    s[c] += add[c] - sub[c];
                }
                o += C;
                add += C;
                sub += C;
            }
        }
        for (int x = xb; x < w; ++x)
            edge(x);
        mDivide.Row(sums, out, std::size_t(w) * C);
    }

    // The inside of a row of four channels with 32-bit sums: the four row sums
    // slid as one vector.
    void Middle4(S const* col, S* sums, int xa, int xb, S* s) const
    {
        using tLanes = tBoxLanes;
        int const half = mJob.half;
        S const* add = col + std::size_t(xa + half + 1) * 4;
        S const* sub = col + std::size_t(xa - half) * 4;
        S* o = sums + std::size_t(xa) * 4;
        tLanes sum = {s[0], s[1], s[2], s[3]};
        for (int x = xa; x < xb; ++x) {
            tLanes a, b;
            std::memcpy(&a, add, sizeof a);
            std::memcpy(&b, sub, sizeof b);
            std::memcpy(o, &sum, sizeof sum);
            sum += a - b;
            o += 4;
            add += 4;
            sub += 4;
        }
        for (int c = 0; c < 4; ++c)
            s[c] = sum[c];
    }

    cBoxJob mJob;
    S* mSums;
    Divide mDivide;
};

// Calls run with the quickest exact division by d of window sums of type S.
template <class S, class Run>
void WithBoxDivide(std::uint64_t d, Run run)
{
    // 64-bit sums come with windows far past the fast division's largest.
    if constexpr (sizeof(S) == 4) {
        if (d <= cBoxFastDivide::kLargest) {
            cBoxFastDivide const wide(d);
            if (cBoxNarrowDivide::Fits(wide, d))
                run(cBoxNarrowDivide(wide));
            else if (d <= cBoxFloatDivide::kLargest)
                run(cBoxFloatDivide(d));
            else
                run(wide);
            return;
        }
    }
    run(cBoxPlainDivide(d));
}

template <int C, eBoxEdge E, class S>
bool RunBoxBands(cBoxJob const& job)
{
    // Per band: the column sums and a row of window sums.
    std::size_t const count = std::size_t(job.width) * C * std::size_t(job.bands) * 2;
    std::unique_ptr<S[]> sums(new (std::nothrow) S[count]);
    if (!sums)
        return false;
    WithBoxDivide<S>(job.divisor, [&](auto divide) {
        cBoxBands<C, E, S, decltype(divide)> bands(job, sums.get(), divide);
        bands.Apply();
    });
    return true;
}

// The job by its channels, border rule and window: sums of 32 bits while a
// window's sum stays below 2^32, else of 64.
inline bool RunBoxJob(cBoxJob const& job)
{
    // A window sum reaches at most 255·n².
    bool const narrow = job.divisor < (std::uint64_t(1) << 32) / 255;
    if (job.channels == 4)
        return job.mirror ? (narrow ? RunBoxBands<4, eBoxEdge::kMirror, std::uint32_t>(job)
                                    : RunBoxBands<4, eBoxEdge::kMirror, std::uint64_t>(job))
                          : (narrow ? RunBoxBands<4, eBoxEdge::kZero, std::uint32_t>(job)
                                    : RunBoxBands<4, eBoxEdge::kZero, std::uint64_t>(job));
    return job.mirror ? (narrow ? RunBoxBands<1, eBoxEdge::kMirror, std::uint32_t>(job)
                                : RunBoxBands<1, eBoxEdge::kMirror, std::uint64_t>(job))
                      : (narrow ? RunBoxBands<1, eBoxEdge::kZero, std::uint32_t>(job)
                                : RunBoxBands<1, eBoxEdge::kZero, std::uint64_t>(job));
}

} // namespace
