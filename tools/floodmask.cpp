#include "tools/floodmask.h"

#include "blend/toolcontext.h"
#include "core/parallelprocess.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Reciprocals for exact division of n <= 255 * 255 by 1 .. 255:
// n / a == (n * kRecip[a]) >> 32.
constexpr std::array<std::uint64_t, 256> MakeRecip()
{
    std::array<std::uint64_t, 256> r{};
    for (unsigned a = 1; a < 256; ++a)
        r[a] = (std::uint64_t(1) << 32) / a + 1;
    return r;
}
constexpr std::array<std::uint64_t, 256> kRecip = MakeRecip();

// A colour byte divided by alpha, low eight bits kept; alpha 0 gives 0.
inline unsigned Unmul(unsigned c, unsigned a)
{
    if (a == 255)
        return c;
    if (a == 0)
        return 0;
    return unsigned((std::uint64_t(c * 255u) * kRecip[a]) >> 32) & 0xffu;
}

inline bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

class cFloodMaskJob : public nOS::cParallelProcess {
public:
    cFloodMaskJob(const RGBABlock* image, MaskBlock* out, int w, int mode, const int (&lo)[4], const int (&hi)[4])
        : mImage(image), mOut(out), mW(w), mMode(mode)
    {
        for (int k = 0; k < 4; ++k)
            mLo[k] = lo[k], mHi[k] = hi[k];
    }
    void Apply() override {}
    void Run(int first, int last) override
    {
        switch (mMode) {
        case 0: Rows<0>(first, last); break;
        case 1: Rows<1>(first, last); break;
        case 2: Rows<2>(first, last); break;
        case 4: Rows<4>(first, last); break;
        default: Rows<3>(first, last); break;
        }
    }
    using nOS::cParallelProcess::Run;

private:
    template <int M>
    void Rows(int first, int last) const
    {
        const int a0 = mLo[0], a1 = mHi[0], r0 = mLo[1], r1 = mHi[1], g0 = mLo[2], g1 = mHi[2], b0 = mLo[3],
                  b1 = mHi[3];
        for (int y = first; y <= last; ++y) {
            const Pixel* src = mImage->pixels + std::size_t(y) * std::size_t(mImage->width);
            std::uint16_t* dst = mOut->samples + std::size_t(y) * std::size_t(mOut->width);
            for (int x = 0; x < mW; ++x) {
                const Pixel p = src[x];
                const int a = int(p & 0xffu), r = int((p >> 8) & 0xffu), g = int((p >> 16) & 0xffu), b = int(p >> 24);
                bool match;
                if constexpr (M == 0 || M == 3) {
                    match = In(a, a0, a1) & In(r, r0, r1) & In(g, g0, g1) & In(b, b0, b1);
                    if constexpr (M == 3)
                        match = !match;
                } else if constexpr (M == 1) {
                    match = In(int(Unmul(unsigned(r), unsigned(a))), r0, r1) &
                            In(int(Unmul(unsigned(g), unsigned(a))), g0, g1) &
                            In(int(Unmul(unsigned(b), unsigned(a))), b0, b1);
                } else if constexpr (M == 2) {
                    match = In(a, a0, a1);
                } else {
                    match = In(2 * r + 3 * g + b, a0, a1);
                }
                dst[x] = match ? 0xffff : 0;
            }
        }
    }

    const RGBABlock* mImage;
    MaskBlock* mOut;
    int mW;
    int mMode;
    int mLo[4], mHi[4];
};

} // namespace

void FillFloodMask(ToolContext* context, MaskBlock* out, Pixel seed, int tolerance, int mode)
{
    if (!context || !context->Image || !context->Image->pixels || !out || !out->samples)
        return;
    const int w = std::min({context->Width, context->Image->width, int(out->width)});
    const int h = std::min({context->Height, context->Image->height, int(out->height)});
    if (w < 1 || h < 1)
        return;
    if (mode != 0 && mode != 1 && mode != 2 && mode != 4)
        mode = 3;
    const int t = std::clamp(tolerance, -(1 << 20), 1 << 20);
    Pixel ref = seed;
    if (mode == 3)
        ref = context->ColorB ? *context->ColorB : Pixel(0xff);
    int c[4] = {int(nPixel::Alpha(ref)), int(nPixel::Red(ref)), int(nPixel::Green(ref)), int(nPixel::Blue(ref))};
    int lo[4], hi[4];
    if (mode == 1)
        for (int k = 1; k < 4; ++k)
            c[k] = int(Unmul(unsigned(c[k]), unsigned(c[0])));
    if (mode == 4) {
        const int s = 2 * c[1] + 3 * c[2] + c[3];
        lo[0] = s - 6 * t;
        hi[0] = s + 6 * t;
        lo[1] = lo[2] = lo[3] = hi[1] = hi[2] = hi[3] = 0;
    } else {
        for (int k = 0; k < 4; ++k)
            lo[k] = c[k] - t, hi[k] = c[k] + t;
    }
    cFloodMaskJob job(context->Image, out, w, mode, lo, hi);
    job.RunMulti(0, h - 1);
}
