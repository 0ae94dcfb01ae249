/*
 * Blurs a whole block with the mirrored box blur, either on its four bytes or on an extracted
 * alpha plane whose result then scales the pixels. The public calls settle the cases with nothing
 * to do, form the window from the radius and pass failures up. The alpha path runs in a fixed
 * order: extract alpha, blur it, then write pixels, so a refused buffer is noticed before dst
 * changes.
 */
#include "raster/cubicblur.h"

#include "core/parallelprocess.h"
#include "raster/blockbuffer.h"
#include "raster/boxblur.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace {

// 2 · radius + 1 with the radius first limited to the block's larger side (the
// limits of the blur make any wider window the same), at most INT_MAX.
int CubicWindow(RGBABlock const* block, int radius)
{
    // Done in long long, so 2 · r + 1 cannot overflow before the cap. A 100 x 40 block with radius
    // 500 gives r = 100, window 201.
    long long const r = std::min<long long>(radius, std::max(block->width, block->height));
    return int(std::min<long long>(2 * r + 1, INT_MAX));
}

bool CubicUsable(RGBABlock const* block)
{
    return block && block->pixels && block->width > 0 && block->height > 0;
}

bool CubicSameSize(RGBABlock const* a, RGBABlock const* b)
{
    return CubicUsable(a) && CubicUsable(b) && a->width == b->width && a->height == b->height;
}

void CubicCopy(RGBABlock const* src, RGBABlock* dst)
{
    if (src->pixels != dst->pixels)
        std::memcpy(dst->pixels, src->pixels, std::size_t(dst->width) * std::size_t(dst->height) * sizeof(Pixel));
}

// job(first, last) over bands of the rows 0 .. height - 1.
template <class Job>
class cCubicRows final : public nOS::cParallelProcess {
public:
    // Keeps a reference to the job, which must outlive the object; ForCubicRows holds both until
    // Apply returns.
    cCubicRows(int height, Job const& job) : mHeight(height), mJob(job) {}
    void Apply() override { RunMulti(0, mHeight - 1); }
    void Run(int first, int last) override { mJob(first, last); }
    using nOS::cParallelProcess::Run;

private:
    int mHeight;
    Job const& mJob;
};

template <class Job>
void ForCubicRows(int height, Job const& job)
{
    cCubicRows<Job> rows(height, job);
    rows.Apply();
}

// A pixel scaled by its blurred alpha b: f = 2b - 254 below 1 clears it, 256
// keeps it, else every byte c becomes c · f / 255 rounded.
Pixel SilhouetteScaled(Pixel p, unsigned b)
{
    // b = 127 gives 0 and clears, 128 gives 2, 254 gives 254, and 255 gives 256, which keeps the
    // pixel.
    int const f = 2 * int(b) - 254;
    if (f < 1)
        return 0;
    if (f > 255)
        return p;
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Rounded division by 255 without a divide: c = 200, f = 128 gives v = 25728, then (25728
        // + 100) >> 8 = 100.
        unsigned const v = ((p >> shift) & 0xffu) * unsigned(f) + 128u;
        out |= Pixel((v + (v >> 8)) >> 8) << shift;
    }
    return out;
}

// src may be dst. False, with dst not written, when a buffer could not be allocated.
bool BlurSilhouette(RGBABlock const* src, RGBABlock* dst, int radius)
{
    std::size_t const count = std::size_t(src->width) * std::size_t(src->height);
    cBlockBuffer const alphaPlane(count);
    // After a refused first plane the second asks for 0 bytes, so the one Empty test below covers
    // both.
    cBlockBuffer const blurredPlane(alphaPlane.Empty() ? 0 : count);
    if (blurredPlane.Empty())
        return false;
    unsigned char* const alpha = alphaPlane.Data();
    unsigned char* const blurred = blurredPlane.Data();
    std::size_t const width = std::size_t(src->width);
    Pixel const* from = src->pixels;
    ForCubicRows(src->height, [&](int first, int last) {
        for (std::size_t i = std::size_t(first) * width; i < std::size_t(last + 1) * width; ++i)
            alpha[i] = static_cast<unsigned char>(nPixel::Alpha(from[i]));
    });
    if (!MegaBlurBorder(alpha, blurred, src->width, src->height, CubicWindow(src, radius)))
        return false;
    Pixel* to = dst->pixels;
    // Pixel i depends on from[i] and blurred[i] alone, which lets src be dst and the bands run in
    // parallel.
    ForCubicRows(src->height, [&](int first, int last) {
        for (std::size_t i = std::size_t(first) * width; i < std::size_t(last + 1) * width; ++i)
            to[i] = SilhouetteScaled(from[i], blurred[i]);
    });
    return true;
}

} // namespace

bool RenderCubicBlurOnRGB(RGBABlock* block, int radius)
{
    return radius <= 0 || !CubicUsable(block) ||
           MegaBlurRGBABorder(block->pixels, block->width, block->height, CubicWindow(block, radius));
}

bool RenderCubicBlurOnAlpha(RGBABlock* block, int radius)
{
    return radius <= 0 || !CubicUsable(block) || BlurSilhouette(block, block, radius);
}

bool RenderCubicBlurOnRGB(RGBABlock const* src, RGBABlock* dst, int radius)
{
    if (!CubicSameSize(src, dst))
        return true;
    // The two-block blur does not allow overlap, so shared pixels take the in-place path.
    if (src->pixels == dst->pixels)
        return RenderCubicBlurOnRGB(dst, radius);
    if (radius <= 0) {
        CubicCopy(src, dst);
        return true;
    }
    return MegaBlurRGBABorder(src->pixels, dst->pixels, src->width, src->height, CubicWindow(src, radius));
}

bool RenderCubicBlurOnAlpha(RGBABlock const* src, RGBABlock* dst, int radius)
{
    if (!CubicSameSize(src, dst))
        return true;
    if (radius <= 0) {
        CubicCopy(src, dst);
        return true;
    }
    if (BlurSilhouette(src, dst, radius))
        return true;
    // BlurSilhouette leaves dst unwritten on failure, unlike MegaBlurRGBABorder, so the promised
    // copy is made here.
    CubicCopy(src, dst);
    return false;
}
