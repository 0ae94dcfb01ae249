/*
 * Checks how dabs and image alpha are blended into a 16-bit stroke mask. ClipBlendMasks cuts the
 * dab's rectangle to the mask and passes it to a kernel, often one picked by mode number through
 * GetFoncBlendMM; other tests call a kernel directly with a rectangle that already fits. Expected
 * values are worked by hand or computed again beside the kernel. The call list, the magic switch,
 * the log table and the rand sequence are global, so a test sets up those it uses just before the
 * run.
 */
#include "blend/blendloglut.h"
#include "blend/maskblend.h"
#include "blend/paperrelief.h"
#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// A stroke mask of w x h samples (optionally with paper) and its context.
struct Stroke {
    MaskBlock mask;
    std::unique_ptr<ByteBlock> paper;
    ToolContext ctx;

    Stroke(int w, int h, std::uint16_t fill = 0) : mask(w, h, false)
    {
        maskblock_clear(&mask, fill);
        ctx.Width = w;
        ctx.Height = h;
        // ctx now points into this object, so a Stroke must stay where it was built.
        ctx.StrokeMask = &mask;
    }
    void SetPaper(unsigned char v)
    {
        // The block stays owned here while ctx.Paper gets a bare pointer; a second call frees the
        // old block, so the pointer must be set again.
        paper = std::make_unique<ByteBlock>(ctx.Width, ctx.Height, false);
        byteblock_clear(paper.get(), v);
        ctx.Paper = paper.get();
    }
    std::uint16_t At(int x, int y) const { return mask.samples[y * mask.width + x]; }
};

std::unique_ptr<MaskBlock> Dab(int w, int h, std::uint16_t fill)
{
    auto d = std::make_unique<MaskBlock>(w, h, false);
    maskblock_clear(d.get(), fill);
    return d;
}

struct Call {
    int sx, sy;
    double x, y;
    int w, h;
};
// Record has no argument or result to report through, so it stores its calls here.
std::vector<Call> gCalls;
void Record(const MaskBlock*, int sx, int sy, ToolContext*, double x, double y, int w, int h, double)
{
    gCalls.push_back({sx, sy, x, y, w, h});
}

TEST(MaskBlend, ClipDropsTheFractionOfNegativePositions)
{
    Stroke st(10, 8);
    auto dab = Dab(6, 6, 1);
    struct Case {
        double x, y;
        int w, h;
        bool called;
        Call want;
    };
    // Positions are cut toward zero: -2.7 becomes -2, so two dab columns are skipped, sx = 2, w =
    // 4 - 2 and x = 0.0 without the leftover 0.7. Positive positions keep their fraction for the
    // kernel: 8.5 stays, and w is 10 - 8 = 2. A rectangle left empty makes no call.
    const Case cases[] = {
        {-0.5, 0.0, 4, 4, true, {0, 0, 0.0, 0.0, 4, 4}},  // exactly as at 0.0
        {-2.7, 1.5, 4, 4, true, {2, 0, 0.0, 1.5, 2, 4}},  // X = -2
        {3.0, -1.2, 4, 4, true, {0, 1, 3.0, 0.0, 4, 3}},
        {8.5, 6.0, 4, 4, true, {0, 0, 8.5, 6.0, 2, 2}},   // cut at the right and bottom
        {10.0, 0.0, 4, 4, false, {}},                      // starts at the right edge
        {0.0, 8.2, 4, 4, false, {}},                       // below the bottom
        {-4.0, 0.0, 4, 4, false, {}},                      // wholly left
    };
    for (const Case& c : cases) {
        gCalls.clear();
        ClipBlendMasks(dab.get(), 0, 0, &st.ctx, c.x, c.y, c.w, c.h, 1.0, Record);
        // Ends the test on a mismatch, because gCalls[0] is read below.
        ASSERT_EQ(gCalls.size(), c.called ? 1u : 0u) << c.x << "," << c.y;
        if (!c.called)
            continue;
        const Call& g = gCalls[0];
        EXPECT_EQ(g.sx, c.want.sx);
        EXPECT_EQ(g.sy, c.want.sy);
        EXPECT_EQ(g.x, c.want.x);
        EXPECT_EQ(g.y, c.want.y);
        EXPECT_EQ(g.w, c.want.w) << c.x;
        EXPECT_EQ(g.h, c.want.h) << c.y;
    }
}

TEST(MaskBlend, FixedPointKernels)
{
    struct Case {
        int mode;
        double power;
        std::uint16_t s, d, want;
    };
    // The dab sample is scaled by the power first: 1000 + 40000 * 0.5 = 21000. Subtraction
    // truncates the final value, so 30000 - 250.25 gives 29749, where truncating 250.25 first
    // would give 29750.
    const Case cases[] = {
        {1, 1.0, 65535, 60000, 65535}, // add saturates
        {1, 0.5, 40000, 1000, 21000},
        {1, 1.0, 0, 1234, 1234},       // zero samples are skipped
        {2, 1.0, 40000, 30000, 0},     // sub stops at 0
        {2, 0.25, 1001, 30000, 29749}, // trunc(30000 - 250.25)
        {3, 0.5, 40000, 15000, 20000}, // max
        {3, 0.5, 40000, 25000, 25000},
    };
    for (const Case& c : cases) {
        Stroke st(3, 2, c.d);
        auto dab = Dab(3, 2, c.s);
        ClipBlendMasks(dab.get(), 0, 0, &st.ctx, 0.0, 0.0, 3, 2, c.power, GetFoncBlendMM(c.mode));
        EXPECT_EQ(st.At(2, 1), c.want) << "mode " << c.mode << " s " << c.s << " d " << c.d;
    }
}

TEST(MaskBlend, ResamplingReadsTheDabOneStepRightAndBelow)
{
    // dab(i, j) = 1000 * j + 100 * i on 4 x 4; power 1 on an empty mask adds v * (65535 / 65535).
    MaskBlock dab(4, 4, false);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            dab.samples[j * 4 + i] = std::uint16_t(1000 * j + 100 * i);
    Stroke st(5, 5);
    ClipBlendMasks(&dab, 0, 0, &st.ctx, 1.0, 1.0, 4, 4, 1.0, GetFoncBlendMM(0));
    // whole position: sample (1 + i, 1 + j); the rectangle shrinks to 3 x 3
    EXPECT_EQ(st.At(1, 1), 1100);
    EXPECT_EQ(st.At(3, 3), 3300);
    // This sample would need dab(4, 4), past the last row and column, which is why the rectangle
    // loses one each way.
    EXPECT_EQ(st.At(4, 4), 0);
    EXPECT_EQ(st.At(0, 0), 0);
    // half a pixel right: ax = 128, halfway between columns i and i + 1 of row j + 1
    Stroke half(5, 5);
    // y is whole, so row j + 1 counts in full: (0, 0) lies between 1000 and 1100, (2, 1) between
    // 2200 and 2300.
    ClipBlendMasks(&dab, 0, 0, &half.ctx, 0.5, 0.0, 4, 4, 1.0, Blend16MaskMaskBlend);
    EXPECT_EQ(half.At(0, 0), 1050);
    EXPECT_EQ(half.At(2, 1), 2250);
}

TEST(MaskBlend, BlendScalesTheHeadroom)
{
    // The gain is a share of what is left to the top: from 30000, a dab of 32768 at power 0.5 adds
    // a quarter of 35535, about 8883.
    for (auto [fill, d, power, want] : {std::tuple{65535, 0, 1.0, 65535}, {65535, 60000, 1.0, 65535},
                                        {32768, 0, 1.0, 32768}, {32768, 30000, 0.5, 38883}}) {
        Stroke st(2, 2, std::uint16_t(d));
        // One larger than the rectangle each way, since the kernel also reads the next column and
        // row and nothing clips here.
        auto dab = Dab(3, 3, std::uint16_t(fill));
        Blend16MaskMaskBlend(dab.get(), 0, 0, &st.ctx, 0.0, 0.0, 2, 2, power);
        EXPECT_EQ(st.At(1, 1), want) << fill << " " << d << " " << power;
    }
    // With paper 255 a full dab lands one short of the top: (v * P) * q' * headroom.
    Stroke st(2, 2);
    st.SetPaper(255);
    auto dab = Dab(3, 3, 65535);
    Blend16MaskMaskBlend(dab.get(), 0, 0, &st.ctx, 0.0, 0.0, 2, 2, 1.0);
    EXPECT_GE(st.At(0, 0), 65534);
}

TEST(MaskBlend, BlendRowsMatchTheSampleRuleOnRandomDabs)
{
    // Each sample: the bilinear value v of the dab, then d + int(v * q * (65535 - d)),
    // a sample of 0 leaving d as it is.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        int const dw = 2 + int(rng() % 70), dh = 2 + int(rng() % 20);
        auto dab = Dab(dw, dh, 0);
        for (int k = 0; k < dw * dh; ++k)
            dab->samples[k] = rng() % 4 == 0 ? 0 : std::uint16_t(rng());
        // x and y stay below 2, so three extra columns and rows hold the rectangle without
        // clipping.
        Stroke st(dw + 3, dh + 3);
        for (int k = 0; k < st.ctx.Width * st.ctx.Height; ++k)
            st.mask.samples[k] = std::uint16_t(rng());
        std::vector<std::uint16_t> before(st.mask.samples, st.mask.samples + st.ctx.Width * st.ctx.Height);
        double const x = (rng() % 1000) / 500.0, y = (rng() % 1000) / 500.0;
        double const power = (rng() % 101) / 100.0;
        int const w = dw - 1, h = dh - 1;
        Blend16MaskMaskBlend(dab.get(), 0, 0, &st.ctx, x, y, w, h, power);
        // The result is truncated and compared exactly, so the order of the float steps matters: v
        // * q first, then the headroom. Another grouping could differ by one.
        float const q = float(power) * 1.5259022e-05f;
        // A whole position gives 256, the full weight of the next sample, so dab column i + 1
        // lands on mask column x + i; a fraction of 0.5 gives 128. The weights stay within 1 to
        // 256.
        int const ax = 256 - int((x - std::floor(x)) * 256), ay = 256 - int((y - std::floor(y)) * 256);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                std::uint16_t const* r0 = dab->samples + j * dw;
                std::uint16_t const* r1 = r0 + dw;
                int const top = r0[i] + (((r0[i + 1] - r0[i]) * ax) >> 8);
                int const bottom = r1[i] + (((r1[i + 1] - r1[i]) * ax) >> 8);
                int const v = top + (((bottom - top) * ay) >> 8);
                int const at = (int(y) + j) * st.ctx.Width + int(x) + i;
                std::uint16_t want = before[std::size_t(at)];
                if (v != 0)
                    want = std::uint16_t(want + int(float(v) * q * float(65535 - want)));
                ASSERT_EQ(st.mask.samples[at], want) << round << " " << i << "," << j;
            }
    }
}

TEST(MaskBlend, LogBlendFollowsTheCurveAtAnyPower)
{
    // A straight line that reaches 0.5 at entry 255, so the results can be worked by hand.
    for (int i = 0; i < 256; ++i)
        gBlendLogLut[i] = i / 510.0;
    // The same value is expected at all three powers: this kernel must ignore the power.
    for (double power : {0.1, 1.0, 3.0}) {
        Stroke st(2, 1, 1000);
        auto dab = Dab(3, 2, 51200); // high byte 200: fraction 200 / 510
        Blend16MaskMaskBlendLog(dab.get(), 0, 0, &st.ctx, 0.0, 0.0, 2, 1, power);
        EXPECT_EQ(st.At(0, 0), 1000 + int(64535 * (200 / 510.0))) << power;
    }
    Stroke paper(2, 1, 0);
    paper.SetPaper(128);
    auto dab = Dab(3, 2, 51200);
    Blend16MaskMaskBlendLog(dab.get(), 0, 0, &paper.ctx, 0.0, 0.0, 2, 1, 1.0);
    EXPECT_EQ(paper.At(0, 0), int(65535 * (100 / 510.0))); // div255(200 * 128) = 100
    // The table is global, so the test's curve must not stay behind.
    for (double& v : gBlendLogLut)
        v = 0;
}

TEST(MaskBlend, RandomKernelsDrawOneNumberPerSampleInWalkingOrder)
{
    // samples: 0, 255 (high byte 0: hit with probability 1/256), 65535 (always hit), 0, 30000
    const std::uint16_t samples[5] = {0, 255, 65535, 0, 30000};
    MaskBlock dab(5, 1, false);
    std::copy(samples, samples + 5, dab.samples);
    for (int mode : {4, 5}) {
        for (unsigned char magic : {0, 1}) {
            if (mode == 5 && magic)
                continue;
            // Leaves room to move: a full sample at power 0.5 amounts to 32767, so adding gives
            // 33767 and subtracting 27233, neither held at a limit.
            const std::uint16_t start = mode == 4 ? 1000 : 60000;
            Stroke st(5, 1, start);
            gMagicBlend = magic;
            std::srand(77);
            ClipBlendMasks(&dab, 0, 0, &st.ctx, 0.0, 0.0, 5, 1, 0.5, GetFoncBlendMM(mode));
            gMagicBlend = 0;
            // Read before the reseed, so the last check can tell whether both sequences moved
            // equally far.
            const int afterKernel = std::rand();
            std::srand(77);
            for (int i = 0; i < 5; ++i) {
                const unsigned s = samples[i];
                unsigned want = start;
                // A zero sample must draw no number, or the samples after it would be compared
                // with the wrong ones.
                if (s != 0) {
                    const int r = std::rand();
                    // 16384 is the power 0.5 in 15 fractional bits. For 30000 the amount is 15000
                    // and the hit limit 117, so 118 of the 256 byte values hit. With magic on
                    // there is no hit test: the random byte scales the amount, and the headroom
                    // scales it again.
                    const unsigned add = (s * 16384u) >> 15;
                    if (mode == 5)
                        want = unsigned(r & 255) <= (s >> 8) ? (start > add ? start - add : 0) : start;
                    else if (!magic)
                        want = unsigned(r & 255) <= (s >> 8) ? std::min(65535u, start + add) : start;
                    else
                        want = std::min(65535u, start + (((add * unsigned(r & 255)) >> 8) * (65535u - start) >> 15));
                }
                EXPECT_EQ(st.At(i, 0), want) << "mode " << mode << " magic " << int(magic) << " sample " << i;
            }
            EXPECT_EQ(std::rand(), afterKernel) << "one number per non-zero sample";
        }
    }
}

TEST(MaskBlend, ImageAlphaIntoTheMask)
{
    RGBABlock image(2, 1, false);
    image.pixels[0] = nPixel::Make(255, 0, 0, 0);
    image.pixels[1] = nPixel::Make(200, 10, 10, 10);
    struct Case {
        int mode;
        double power;
        int paper;
        std::uint16_t d, want0, want1;
    };
    // Alpha is widened by 257, so 200 becomes 51400. Paper scales it: 128 * 257 = 32896 for the
    // opaque pixel, 200 * 128 / 255 * 257 = 25800 for the other. A paper of -1 means none is set.
    const Case cases[] = {
        {2, 1.0, -1, 60000, 0, 8600},         // 60000 - 255 * 257, 60000 - 51400
        {0, 1.0, -1, 1000, 65535, 51615},     // opaque: full at once; 1000 + 200 * (1/255) * 64535
        {0, 0.5, -1, 0, 32767, 25700},        // a * (0.5 / 255) * 65535
        {0, 1.0, 128, 0, 32896, 25800},       // paper: no shortcut for opaque pixels
    };
    for (const Case& c : cases) {
        Stroke st(2, 1, c.d);
        if (c.paper >= 0)
            st.SetPaper((unsigned char)c.paper);
        GetFoncBlendIM(c.mode)(&image, 0, 0, &st.ctx, 0, 0, 2, 1, c.power);
        EXPECT_EQ(st.At(0, 0), c.want0) << c.mode << " " << c.power << " " << c.paper;
        EXPECT_EQ(st.At(1, 0), c.want1) << c.mode << " " << c.power << " " << c.paper;
    }
    // Mode 7 here and mode 9 below show the fallback to the plain blend.
    EXPECT_EQ(GetFoncBlendIM(2), Blend16ImageMaskSub);
    EXPECT_EQ(GetFoncBlendIM(7), Blend16ImageMaskBlend);
    EXPECT_EQ(GetFoncBlendMM(0), Blend16MaskMaskBlend);
    EXPECT_EQ(GetFoncBlendMM(9), Blend16MaskMaskBlend);
}

} // namespace
