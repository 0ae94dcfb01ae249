// The row packer as it was before it scanned several pixels at a time: the reference that
// the packed bytes of the present packer are compared with.
#pragma once

#include "core/pixel.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace nDeepPackRef {

namespace detail {

constexpr int kMaxRun = 124;

// Pixel forms: whole 32-bit pixels, or red, green and blue only.
struct Deep32 {
    static constexpr int kBytes = 4;
    static bool Eq(Pixel a, Pixel b) { return a == b; }
    static void Put(signed char* out, Pixel p) { std::memcpy(out, &p, 4); }
    static void PutRun(signed char* out, Pixel const* p, int n) { std::memcpy(out, p, std::size_t(n) * 4); }
};

struct Deep24 {
    static constexpr int kBytes = 3;
    static bool Eq(Pixel a, Pixel b) { return ((a ^ b) & 0xffffff00u) == 0; }
    static void Put(signed char* out, Pixel p)
    {
        out[0] = static_cast<signed char>(nPixel::Red(p));
        out[1] = static_cast<signed char>(nPixel::Green(p));
        out[2] = static_cast<signed char>(nPixel::Blue(p));
    }
    static void PutRun(signed char* out, Pixel const* p, int n)
    {
        for (int i = 0; i < n; ++i)
            Put(out + 3 * i, p[i]);
    }
};

// Output sinks: one writes the bytes, the other only counts them.
template <class F>
struct Writer {
    signed char* out;
    int size = 0;
    void Byte(int c) { out[size++] = static_cast<signed char>(c); }
    void One(Pixel p)
    {
        F::Put(out + size, p);
        size += F::kBytes;
    }
    void Run(Pixel const* p, int n)
    {
        F::PutRun(out + size, p, n);
        size += F::kBytes * n;
    }
};

template <class F>
struct Counter {
    int size = 0;
    void Byte(int) { ++size; }
    void One(Pixel) { size += F::kBytes; }
    void Run(Pixel const*, int n) { size += F::kBytes * n; }
};

// Length of the literal run starting at src[i] (src[i] differs from src[i + 1] or is the
// last pixel): it stops before the first pixel equal to the one after it, at m pixels, or
// at the row end.
template <class F>
inline int LiteralLength(Pixel const* src, int i, int n, int m)
{
    int j = 1;
    while (j < m && !(i + j + 1 < n && F::Eq(src[i + j], src[i + j + 1])))
        ++j;
    return j;
}

// Emits a repeat or a literal run at src[i] (at least two pixels remain); answers the
// pixels consumed.
template <class F, class S>
inline int PlainRun(Pixel const* src, int i, int n, S& sink)
{
    const int m = std::min(kMaxRun, n - i);
    if (F::Eq(src[i], src[i + 1])) {
        int r = 2;
        while (r < m && F::Eq(src[i + r], src[i]))
            ++r;
        sink.Byte(1 - r);
        sink.One(src[i]);
        return r;
    }
    const int j = LiteralLength<F>(src, i, n, m);
    sink.Byte(j - 1);
    sink.Run(src + i, j);
    return j;
}

template <class F, class S>
void Pack(Pixel const* src, int n, S& sink)
{
    int i = 0;
    while (n - i > 1)
        i += PlainRun<F>(src, i, n, sink);
    if (n - i == 1) {
        sink.Byte(0);
        sink.One(src[i]);
    }
}

template <class F, class S>
void PackAnim(Pixel const* cur, Pixel const* prev, int n, Pixel const* above, S& sink)
{
    int i = 0;
    while (n - i > 1) {
        const int m = std::min(kMaxRun, n - i);
        if (F::Eq(cur[i], prev[i])) {
            int k = 1;
            while (k < m && F::Eq(cur[i + k], prev[i + k]))
                ++k;
            sink.Byte(0x80);
            sink.Byte(k);
            i += k;
        } else if (above && F::Eq(above[i], cur[i])) {
            const Pixel up = above[i];
            int k = 1;
            while (k < m && F::Eq(cur[i + k], up))
                ++k;
            sink.Byte(0x80);
            sink.Byte(-k);
            i += k;
        } else {
            i += PlainRun<F>(cur, i, n, sink);
        }
    }
    if (n - i == 1) {
        sink.Byte(0);
        sink.One(cur[i]);
    }
}

} // namespace detail

using namespace detail;

inline int DeepPack(Pixel const* src, signed char* out, int n)
{
    Writer<Deep32> w{out};
    Pack<Deep32>(src, n, w);
    return w.size;
}

inline int DeepPackRect(Pixel const* src, signed char* out, int w, int h, int skip)
{
    if (w < 1 || h < 1)
        return 0;
    Writer<Deep32> sink{out};
    for (int y = 0; y < h; ++y) {
        if (y > 0)
            src += std::ptrdiff_t(w) + skip;
        Pack<Deep32>(src, w, sink);
    }
    return sink.size;
}

inline int DeepPack24(Pixel const* src, signed char* out, int n)
{
    Writer<Deep24> w{out};
    Pack<Deep24>(src, n, w);
    return w.size;
}

inline int DeepPackAnim(Pixel const* cur, Pixel const* prev, signed char* out, int n, Pixel const* above)
{
    Writer<Deep32> w{out};
    PackAnim<Deep32>(cur, prev, n, above, w);
    return w.size;
}

inline int DeepPackAnim24(Pixel const* cur, Pixel const* prev, signed char* out, int n, Pixel const* above)
{
    Writer<Deep24> w{out};
    PackAnim<Deep24>(cur, prev, n, above, w);
    return w.size;
}

inline int DeepPackAnimSize24(Pixel const* cur, Pixel const* prev, int n, Pixel const* above)
{
    Counter<Deep24> c;
    PackAnim<Deep24>(cur, prev, n, above, c);
    return c.size;
}

} // namespace nDeepPackRef
