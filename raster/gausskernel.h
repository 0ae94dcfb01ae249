// Line convolution shared by the Gaussian blurs. Samples are widened to float
// or double; every product and partial sum is a whole number, so the sums are
// exact while they stay within the type's integer range (2^24 for float, 2^53
// for double) and equal the integer convolution. Internal to raster/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "raster/gausspairs.h"

namespace nGaussKernel {

typedef float F4 __attribute__((vector_size(16)));
typedef double D2 __attribute__((vector_size(16)));

template <typename T>
struct cVec;
template <>
struct cVec<float> {
    typedef F4 type;
};
template <>
struct cVec<double> {
    typedef D2 type;
};

template <typename T>
constexpr int kLanes = int(16 / sizeof(T));
// Elements computed per block of ConvolveSpan: four vectors.
template <typename T>
constexpr int kBlock = 4 * kLanes<T>;

inline int RoundUp(int n, int m)
{
    return (n + m - 1) / m * m;
}

template <typename V, typename T>
[[nodiscard]] inline V Load(const T* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V, typename T>
inline void Store(T* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

// out[e] = 256 * c[e] + sum over k = 1 .. taps - 1 of w[k] * (c[e - k * stride] + c[e + k * stride])
// for e in [0, count); count is a multiple of kBlock<T>, and every element read exists.
template <typename T>
void ConvolveSpan(T* out, const T* c, int count, std::ptrdiff_t stride, const T* w, int taps)
{
    typedef typename cVec<T>::type V;
    constexpr int L = kLanes<T>;
    const V centre = V{} + T(256);
    for (int e = 0; e < count; e += kBlock<T>) {
        const T* p = c + e;
        V a0 = centre * Load<V>(p);
        V a1 = centre * Load<V>(p + L);
        V a2 = centre * Load<V>(p + 2 * L);
        V a3 = centre * Load<V>(p + 3 * L);
        const T* lo = p;
        const T* hi = p;
        for (int k = 1; k < taps; ++k) {
            lo -= stride;
            hi += stride;
            const V wk = V{} + w[k];
            a0 += wk * (Load<V>(lo) + Load<V>(hi));
            a1 += wk * (Load<V>(lo + L) + Load<V>(hi + L));
            a2 += wk * (Load<V>(lo + 2 * L) + Load<V>(hi + 2 * L));
            a3 += wk * (Load<V>(lo + 3 * L) + Load<V>(hi + 3 * L));
        }
        Store(out + e, a0);
        Store(out + e + L, a1);
        Store(out + e + 2 * L, a2);
        Store(out + e + 3 * L, a3);
    }
}

// Border rules of the blurs for a tap outside the line.
enum eBorder { kZero = 0, kExtend = 1, kWrap = 2 };

// line points at sample 0 of a line of `length` samples of `elems` elements each;
// fills the `pad` samples before and after it by the border rule (any other
// value reads as kZero).
template <typename T>
void PadLine(T* line, int length, int pad, std::ptrdiff_t elems, int border)
{
    const std::size_t bytes = std::size_t(elems) * sizeof(T);
    for (int j = 1; j <= pad; ++j) {
        T* before = line - j * elems;
        T* after = line + std::ptrdiff_t(length - 1 + j) * elems;
        if (border == kExtend) {
            std::memcpy(before, line, bytes);
            std::memcpy(after, line + std::ptrdiff_t(length - 1) * elems, bytes);
        } else if (border == kWrap) {
            const int b = ((-j) % length + length) % length;
            const int a = (length - 1 + j) % length;
            std::memcpy(before, line + std::ptrdiff_t(b) * elems, bytes);
            std::memcpy(after, line + std::ptrdiff_t(a) * elems, bytes);
        } else {
            std::memset(before, 0, bytes);
            std::memset(after, 0, bytes);
        }
    }
}

// The kernels the passes run: Pad() samples are read on each side of a line and
// counts are multiples of kBlock.

// 16-bit elements with 32-bit sums, two taps at a time: exact for elements of
// at most 255 while 255 * sum fits.
struct cPairKernel {
    typedef std::int16_t Elem;
    typedef std::int32_t Acc;
    static constexpr int kBlock = nGaussPairs::kBlock;
    std::vector<std::int32_t> pairs;
    int npairs;

    cPairKernel(const unsigned short* table, int taps)
        : pairs(std::size_t(nGaussPairs::PairCount(taps)) + 1), npairs(nGaussPairs::PairCount(taps))
    {
        nGaussPairs::PackPairs(table, taps, pairs.data());
    }
    static bool Fits(std::int64_t sum) { return 255 * sum <= 2147483647; }
    int Pad() const { return 2 * npairs; }
    void Convolve(Acc* out, const Elem* c, int count, std::ptrdiff_t stride) const
    {
        nGaussPairs::ConvolvePairs(out, c, count, stride, pairs.data(), npairs);
    }
};

// Double samples and sums, for kernels too wide for 32-bit sums.
struct cDoubleKernel {
    typedef double Elem;
    typedef double Acc;
    static constexpr int kBlock = nGaussKernel::kBlock<double>;
    std::vector<double> w;
    int taps;

    cDoubleKernel(const unsigned short* table, int n) : w(std::size_t(n) + 1, 0.0), taps(n)
    {
        for (int k = 0; k < n; ++k)
            w[k] = table[k];
    }
    int Pad() const { return taps - 1; }
    void Convolve(Acc* out, const Elem* c, int count, std::ptrdiff_t stride) const
    {
        ConvolveSpan(out, c, count, stride, w.data(), taps);
    }
};

// 16-bit mask samples as kernel elements: a high and a low byte for the pair
// kernel (their sums joined again as 256 * high + low), the value itself for
// the double kernel.
template <typename K>
struct cMaskElems;

template <>
struct cMaskElems<cPairKernel> {
    static constexpr int kPer = 2;
    static void Put(std::int16_t* e, std::uint16_t v)
    {
        e[0] = std::int16_t(v >> 8);
        e[1] = std::int16_t(v & 255);
    }
    static std::int64_t Get(const std::int32_t* a) { return 256 * std::int64_t(a[0]) + a[1]; }
};

template <>
struct cMaskElems<cDoubleKernel> {
    static constexpr int kPer = 1;
    static void Put(double* e, std::uint16_t v) { e[0] = v; }
    static double Get(const double* a) { return a[0]; }
};

} // namespace nGaussKernel
