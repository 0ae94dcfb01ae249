// The saturation remap and the hue rotation of Colour adjust, four or eight
// straight pixels a step, with the arithmetic of the one-pixel forms: every integer
// step is carried in single precision where its operands and quotient are
// exact (below 2^24), and every branch is taken with the right one kept, so
// the results are the same bytes.
//
// Each file that builds the kernel for an instruction set includes this
// header; the kernel has internal linkage so that each keeps its own code.
#pragma once

#include "core/pixel.h"

#include <cstring>

namespace nFilterStack {

// The kernel built for AVX2, null when this build has none. It answers how many
// pixels from the start it did (a multiple of eight).
using tSaturationAndHueRun = int (*)(Pixel* pixels, int n, int addend, float turn, bool rotate);
tSaturationAndHueRun SaturationAndHueAVX2();

namespace {

namespace nAdjustKernel {

// The width of the instruction set the including file is built for.
#if defined(__AVX2__)
constexpr int kLanes = 8;
#else
constexpr int kLanes = 4;
#endif
typedef float vf __attribute__((vector_size(kLanes * 4)));
typedef int vi __attribute__((vector_size(kLanes * 4)));
typedef unsigned vu __attribute__((vector_size(kLanes * 4)));

[[nodiscard]] inline vf Set(float v)
{
    return vf{} + v;
}

inline vf Select(vi mask, vf a, vf b)
{
    return (vf)((mask & (vi)a) | (~mask & (vi)b));
}

inline vf Min(vf a, vf b)
{
    return Select(a < b, a, b);
}

inline vf Max(vf a, vf b)
{
    return Select(a > b, a, b);
}

inline vf Clamp(vf v, float lo, float hi)
{
    return Min(Max(v, Set(lo)), Set(hi));
}

// Toward zero, for values within the int range.
inline vf Trunc(vf v)
{
    return __builtin_convertvector(__builtin_convertvector(v, vi), vf);
}

// Exact for every value: those of 2^23 and more are whole already.
inline vf Floor(vf v)
{
    vf const t = Trunc(Clamp(v, -8388608.0f, 8388608.0f));
    vf const f = t - Select(t > v, Set(1.0f), Set(0.0f));
    return Select((v >= 8388608.0f) | (v <= -8388608.0f), v, f);
}

struct cRGB {
    vf r, g, b;
};

inline cRGB Unpack(vu px)
{
    return {__builtin_convertvector((vi)((px >> 8) & 0xFFu), vf), __builtin_convertvector((vi)((px >> 16) & 0xFFu), vf),
            __builtin_convertvector((vi)(px >> 24), vf)};
}

// Whole values 0 .. 255 back into the colour bytes beside the alpha of px.
inline vu Pack(vu px, cRGB const& c)
{
    vu const r = (vu)__builtin_convertvector(c.r, vi) & 0xFFu;
    vu const g = (vu)__builtin_convertvector(c.g, vi) & 0xFFu;
    vu const b = (vu)__builtin_convertvector(c.b, vi) & 0xFFu;
    return (px & 0xFFu) | r << 8 | g << 16 | b << 24;
}

// With s = max + min, c = max − min, e = min(s, 510 − s) × the table entry of
// (c × 255) / min(s, 510 − s): each channel v becomes
// (128 s − trunc((s − 2v) e / 2c)) >> 8, the integer rule's middle, largest
// and smallest value alike; the largest and smallest need no division.
// Grey pixels stay as they are.
inline cRGB Saturate(cRGB const& in, float add)
{
    vf const max = Max(in.r, Max(in.g, in.b));
    vf const min = Min(in.r, Min(in.g, in.b));
    vi const grey = max == min;
    vf const one = Set(1.0f);
    vf const sum = max + min;
    vf const spread = Select(grey, one, max - min);
    vf const d = Select(grey, one, Min(sum, Set(510.0f) - sum));
    vf const index = Trunc(spread * 255.0f / d);
    vf const e = d * Clamp(index + add, 0.0f, 255.0f);
    vf const l = sum * 128.0f;
    vf const halfE = Trunc(e * 0.5f);
    vf const mid = in.r + (in.g + in.b) - sum;
    vf const q = Trunc((sum - (mid + mid)) * e / (spread + spread));
    vf const newMax = Trunc((l + halfE) * 0.00390625f);
    vf const newMin = Trunc((l - halfE) * 0.00390625f);
    vf const newMid = Trunc((l - q) * 0.00390625f);
    auto channel = [&](vf v) { return Select(grey, v, Select(v == max, newMax, Select(v == min, newMin, newMid))); };
    return {channel(in.r), channel(in.g), channel(in.b)};
}

inline vf HueChannel(vf p, vf q, vf angle)
{
    angle = Select(angle < 0.0f, angle + 360.0f, Select(angle >= 360.0f, angle - 360.0f, angle));
    vf const qp = q - p;
    vf const rise = p + qp * angle * 0.016666668f;
    vf const fall = p + qp * (240.0f - angle) * 0.016666668f;
    return Select(angle < 60.0f, rise, Select(angle < 180.0f, q, Select(angle < 240.0f, fall, p)));
}

inline vf Byte(vf v)
{
    return Clamp(Trunc(v * 255.0f), 0.0f, 255.0f);
}

inline cRGB Rotate(cRGB const& in, float turn)
{
    vi const grey = (in.r == in.g) & (in.g == in.b);
    vf const r = in.r * 0.003921569f, g = in.g * 0.003921569f, b = in.b * 0.003921569f;
    vf const max = Max(r, Max(g, b));
    vf const min = Min(r, Min(g, b));
    vf const one = Set(1.0f);
    vf const l = (max + min) * 0.5f;
    vf const d = Select(grey, one, max - min);
    vi const dark = l <= 0.5f;
    vf const s = d / Select(grey, one, Select(dark, max + min, 2.0f - max - min));
    // One division for the sector the largest channel names.
    vi const redMax = r == max;
    vi const greenMax = g == max;
    vf const over = Select(redMax, g - b, Select(greenMax, b - r, r - g)) / d;
    vf deg = Select(redMax, over * 60.0f, (over + Select(greenMax, Set(2.0f), Set(4.0f))) * 60.0f);
    deg = Select(deg < 0.0f, deg + 360.0f, deg);
    vf h = deg * (1.0f / 360.0f);
    h = Select(h >= 1.0f, h - 1.0f, h);
    vf const t = h + turn;
    vf const hd = (t - Floor(t)) * 360.0f;
    vf const q = Select(dark, l * (1.0f + s), l + s - l * s);
    vf const p = 2.0f * l - q;
    return {Select(grey, in.r, Byte(HueChannel(p, q, hd + 120.0f))), Select(grey, in.g, Byte(HueChannel(p, q, hd))),
            Select(grey, in.b, Byte(HueChannel(p, q, hd - 120.0f)))};
}

// The whole steps of the run; the rest is left to the one-pixel forms.
inline int Run(Pixel* pixels, int n, int add, float turn, bool rotate)
{
    float const addend = static_cast<float>(add < -255 ? -255 : add > 255 ? 255 : add);
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        vu px;
        std::memcpy(&px, pixels + i, sizeof px);
        cRGB c = Saturate(Unpack(px), addend);
        if (rotate)
            c = Rotate(c, turn);
        px = Pack(px, c);
        std::memcpy(pixels + i, &px, sizeof px);
    }
    return i;
}

} // namespace nAdjustKernel

} // namespace

} // namespace nFilterStack
