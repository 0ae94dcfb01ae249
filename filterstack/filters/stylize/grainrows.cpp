/*
 * Makes repeatable random noise and adds it, enlarged to the frame, to a source image. The plain
 * path has the blit enlarge the whole noise block into the destination, then adds the straight
 * source colours row by row and premultiplies. The fused path works out the column positions once
 * and then enlarges and adds in a single pass per frame row, for noise sizes that pass FusedFits.
 * Both split the frame with ForParallelRows, and each range of rows owns its buffers.
 */
#include "filterstack/filters/stylize/grainrows.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "raster/colourspace.h"
#include "raster/field.h"
#include "raster/fieldrows.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace nFilterStack::nGrain {

namespace {

inline Pixel Clamped(int v, int shift)
{
    // Limiting before the shift keeps a channel from spilling into its neighbour: 300 becomes 255
    // and -20 becomes 0.
    return Pixel(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
}

// The noise byte of a channel around 0, times the strength, floored at 1/256.
inline int Grain(Pixel noise, int shift, int strength)
{
    // At strength 256 a noise byte of 0 gives -128 and 255 gives 127. Byte 127 at strength 1 gives
    // -1, not 0, because the shift rounds down.
    return ((int((noise >> shift) & 0xffu) - 128) * strength) >> 8;
}

inline int Byte(Pixel p, int shift)
{
    return int((p >> shift) & 0xffu);
}

// Straight source pixels plus the enlarged noise that io holds, into io; in
// monochrome every channel takes the noise's alpha byte.
void Add(Pixel const* straight, Pixel* io, int count, cStrength const& k)
{
    using namespace nPixel;
    int const r = k.monochrome ? kAlphaShift : kRedShift, g = k.monochrome ? kAlphaShift : kGreenShift,
              b = k.monochrome ? kAlphaShift : kBlueShift;
    for (int x = 0; x < count; ++x) {
        Pixel const s = straight[x], n = io[x];
        io[x] = Clamped(Byte(s, kAlphaShift) + Grain(n, kAlphaShift, k.alpha), kAlphaShift) |
                Clamped(Byte(s, kRedShift) + Grain(n, r, k.red), kRedShift) |
                Clamped(Byte(s, kGreenShift) + Grain(n, g, k.green), kGreenShift) |
                Clamped(Byte(s, kBlueShift) + Grain(n, b, k.blue), kBlueShift);
    }
}

inline std::uint64_t Mix(std::uint64_t z)
{
    // The multiplications are by odd constants and the xor-shifts can be undone, so different
    // states give different values.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void DrawNoise(std::uint64_t base, std::size_t first, Pixel* out, std::size_t count, bool mono, bool withAlpha)
{
    // The masks treat the low byte as alpha: mono keeps that byte alone, and set forces it to 255
    // when colour noise is to stay opaque.
    Pixel const keep = mono ? 0xffu : 0xffffffffu;
    Pixel const set = mono || withAlpha ? 0u : 0xffu;
    std::size_t i = first;
    std::size_t const end = first + count;
    // The state follows from the pixel index alone, so a block can be drawn in pieces with the
    // same result. For first 3 it is base plus 2 steps, whose high half is pixel 3; pixel 4 then
    // starts on step 3.
    std::uint64_t state = base + std::uint64_t(i / 2 + 1) * kNoiseStep;
    if (i < end && i % 2 == 1) {
        *out++ = (Pixel(Mix(state) >> 32) & keep) | set;
        ++i;
        state += kNoiseStep;
    }
    for (; i + 1 < end; i += 2, state += kNoiseStep) {
        std::uint64_t const r = Mix(state);
        *out++ = (Pixel(r) & keep) | set;
        *out++ = (Pixel(r >> 32) & keep) | set;
    }
    if (i < end)
        *out = (Pixel(Mix(state)) & keep) | set;
}

void AddEnlarged(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k)
{
    // dst holds the noise until Add replaces it, and src is read only after this blit, so the two
    // must not share pixels. Rows of src are found with dst's width.
    nField::BlitTrilinear(noise, nField::kFrame, dst, nField::kFrame);
    int const width = dst->width;
    Pixel const* const source = src->pixels;
    Pixel* const pixels = dst->pixels;
    ForParallelRows(dst->height, [=, &k](int first, int last) {
        std::vector<Pixel> buffer(std::size_t(width), 0);
        Pixel* const row = buffer.data();
        for (int y = first; y <= last; ++y) {
            Pixel* const out = pixels + std::size_t(y) * std::size_t(width);
            UnmultiplyRGBA(source + std::size_t(y) * std::size_t(width), row, width);
            Add(row, out, width, k);
            PremultiplyRGBA(out, out, width);
        }
    });
}

bool FusedFits(int noiseWidth, int noiseHeight, RGBABlock const* dst)
{
    // The blit enlarges a narrower block bilinearly, and copies one of the same
    // size through the same arithmetic; a block as wide but shorter takes
    // another way.
    return noiseWidth < dst->width || (noiseWidth == dst->width && noiseHeight == dst->height);
}

bool FusedFits(RGBABlock const* noise, RGBABlock const* dst)
{
    return FusedFits(noise->width, noise->height, dst);
}

void AddEnlargedFused(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k,
                      tFusedRow fusedRow)
{
    AddEnlargedFused(
        src, noise->width, noise->height, [noise](int r, Pixel*) { return nField::Row(noise, r); }, dst, k, fusedRow);
}

void AddEnlargedFused(RGBABlock const* src, int W, int H, tNoiseRows const& noiseRows, RGBABlock* dst,
                      cStrength const& k, tFusedRow fusedRow)
{
    int const w = dst->width, h = dst->height;
    // The blit's steps and its column positions (one float sum after another);
    // a position outside the row reads its edge column at weight 0.
    float const stepX = w > 1 ? (float(W) - 1.0f) / float(w - 1) : 0.0f;
    // A frame one pixel wide or high gets step 0, which avoids dividing by zero. With W 3 and w 5
    // the column step is 0.5, so column 3 lies at 1.5 and reads noise columns 1 and 2 at weight
    // 0.5.
    float const stepY = h > 1 ? (float(H) - 1.0f) / float(h - 1) : 0.0f;
    std::size_t const padded = (std::size_t(w) + 7) & ~std::size_t(7);
    std::vector<int> i0(padded, 0), i1(padded, 0);
    std::vector<float> fx(padded, 0.0f);
    float p = 0.0f;
    for (int x = 0; x < w; ++x, p += stepX) {
        // Written as a negated test so that a NaN position also keeps column 0 at weight 0.
        if (!(p >= 0.0f))
            continue;
        int const t = nField::TruncF(p);
        if (t >= W - 1) {
            i0[std::size_t(x)] = i1[std::size_t(x)] = W - 1;
        } else {
            i0[std::size_t(x)] = t;
            i1[std::size_t(x)] = t + 1;
            fx[std::size_t(x)] = p - float(t);
        }
    }
    std::vector<int> o0(padded, 0), o1(padded, 0), base(padded / 8, -1);
    for (std::size_t g = 0; g < padded / 8; ++g) {
        std::size_t const x = 8 * g, end = x + 7;
        int const from = i0[x];
        // A group stays at -1 if it runs past the frame's last column or if eight pixels from its
        // first column would pass the end of the noise row: with W 20, from 13 is refused.
        if (end >= std::size_t(w) || from + 8 > W)
            continue;
        bool inside = true;
        for (std::size_t i = x; i <= end; ++i) {
            o0[i] = i0[i] - from;
            o1[i] = i1[i] - from;
            inside = inside && o0[i] >= 0 && o0[i] < 8 && o1[i] >= 0 && o1[i] < 8;
        }
        if (inside)
            base[g] = from;
    }
    nGrain::cColumns const columns{i0.data(), i1.data(), o0.data(), o1.data(), base.data(), fx.data()};
    bool const mono = k.monochrome;
    ForParallelRows(h, [&](int first, int last) {
        // The products of the two noise rows last taken, kept while the frame
        // rows read them.
        std::vector<float> held(2 * 8 * padded);
        std::vector<Pixel> scratch(std::size_t(W), 0);
        float* const slot[2] = {held.data(), held.data() + 8 * padded};
        int rowOf[2] = {-1, -1};
        // Returns the products of noise row r, computing them only if neither slot has them. The
        // slot holding keep is spared, so p0 stays valid while p1 is fetched. Going from rows 0
        // and 1 to rows 1 and 2, row 1 is reused and row 2 replaces row 0.
        auto products = [&](int r, int keep) -> float const* {
            for (int s = 0; s < 2; ++s)
                if (rowOf[s] == r)
                    return slot[s];
            int const s = rowOf[0] == keep ? 1 : 0;
            fusedRow->products(noiseRows(r, scratch.data()), slot[s], padded, columns, mono);
            rowOf[s] = r;
            return slot[s];
        };
        for (int y = first; y <= last; ++y) {
            float const pos = float(y) * stepY + 0.0f;
            float const j = std::floor(pos);
            int const r0 = std::min(std::max(nField::TruncF(j), 0), H - 1);
            // On the last noise row r1 equals r0, so both products come from the same slot.
            int const r1 = r0 + 1 < H - 1 ? r0 + 1 : H - 1;
            float const* const p0 = products(r0, r1);
            float const* const p1 = products(r1, r0);
            fusedRow->row(nField::Row(src, y), nField::Row(dst, y), w, p0, p1, padded, pos - j, k);
        }
    });
}

} // namespace nFilterStack::nGrain
