// Grain's last steps: the noise block enlarged smoothly to the frame and added
// to the source's straight colours with a strength per channel, premultiplied.
#pragma once

#include "core/pixel.h"

#include <cstddef>
#include <cstdint>
#include <functional>

struct RGBABlock;

namespace nFilterStack::nGrain {

struct cStrength {
    int red, green, blue, alpha; // alpha 0 leaves it
    bool monochrome;             // every channel from the noise's alpha byte
};

// The grain's random sequence is splitmix64: its value n is the mix of its
// seed plus n steps. DrawNoise writes noise pixels first … first + count − 1
// of those drawn from the values after base, pixel i from value i / 2 + 1 (its
// low half for even i, its high half for odd i): four random bytes each
// (alpha too), three with an opaque alpha, or one in the alpha byte alone
// (mono).
constexpr std::uint64_t kNoiseStep = 0x9E3779B97F4A7C15ull;
void DrawNoise(std::uint64_t base, std::size_t first, Pixel* out, std::size_t count, bool mono, bool withAlpha);

// The noise enlarged into dst by nField::BlitTrilinear, then added row by row.
void AddEnlarged(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k);

// The enlargement's columns, padded to a multiple of 8: column x reads noise
// columns i0[x] and i1[x] at weight fx[x]. A group of eight columns g whose
// reads lie in the eight noise pixels from base[g] (−1 where they do not) reads
// them at offsets o0[x] and o1[x] from there.
struct cColumns {
    int const *i0, *i1, *o0, *o1, *base;
    float const* fx;
};

// The same in one pass per row. The blit's first products, a noise row's
// bytes at i0 times 1 − fx and at i1 times fx, are taken once per noise row
// into `products` (channel c's at 2c · stride and (2c + 1) · stride, the
// alpha byte's alone in monochrome); each frame row then weighs the products
// of its two noise rows by 1 − fy and fy, adds them in the blit's order and
// adds the result to n source pixels.
struct cFusedKernels {
    void (*products)(Pixel const* noise, float* products, std::size_t stride, cColumns const& columns, bool monochrome);
    void (*row)(Pixel const* src, Pixel* out, int n, float const* products0, float const* products1, std::size_t stride,
                float fy, cStrength const& k);
};
using tFusedRow = cFusedKernels const*;
tFusedRow FusedRowAVX2(); // only where the processor runs AVX2

// The same results as AddEnlarged in one pass per row, the enlargement's column
// positions taken once. Only for a noise block that the blit enlarges
// bilinearly: narrower than dst, or of its size.
bool FusedFits(int noiseWidth, int noiseHeight, RGBABlock const* dst);
bool FusedFits(RGBABlock const* noise, RGBABlock const* dst);
void AddEnlargedFused(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k,
                      tFusedRow row);

// The same for a noise block drawn a row at a time where it is read: rows(r,
// scratch) gives noise row r, in scratch (noiseWidth pixels) or elsewhere.
using tNoiseRows = std::function<Pixel const*(int r, Pixel* scratch)>;
void AddEnlargedFused(RGBABlock const* src, int noiseWidth, int noiseHeight, tNoiseRows const& rows, RGBABlock* dst,
                      cStrength const& k, tFusedRow row);

} // namespace nFilterStack::nGrain
