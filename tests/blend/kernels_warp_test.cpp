#include "blend/kernels_warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "blend/rowisa.h"
#include "blend/strokeblend.h"
#include "blend/warprow.h"
#include "canvas.h"

namespace {

// Red = 10 x, opaque.
void Ramp(Canvas& cv)
{
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x)
            cv.U(x, y) = Px(255, 10 * x, 0, 0);
}

} // namespace

TEST(WarpKernels, FlatMaskLeavesUndoImage)
{
    for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(65535)})
        for (BlendMIFunc k : {Blend16WarpIn, Blend16WarpOut}) {
            Canvas cv(8, 6);
            Ramp(cv);
            cv.page.Fill(Px(1, 1, 1, 1));
            cv.FillMask(v);
            ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 8, 6, &cv.ctx, nullptr, k);
            for (int i = 0; i < 48; ++i)
                ASSERT_EQ(cv.page.pixels[i], cv.undo.pixels[i]) << v << ' ' << i;
        }
}

TEST(WarpKernels, SlopeMovesPicture)
{
    // The mask rises by 128 a pixel to the right: displacement 128 * 512 / 65535, just over one pixel,
    // from the pixel's integer position (its centre is half a pixel further right).
    struct Case {
        BlendMIFunc kernel;
        int shift; // red relative to 10 x
    };
    const Case cases[] = {
        {Blend16WarpOut, 5},   // sampled at x + 1.00002: 10 (x + 0.50002)
        {Blend16WarpIn, -15},  // sampled at x - 1.00002: 10 (x - 1.50002)
    };
    for (const Case& c : cases) {
        Canvas cv(16, 3);
        Ramp(cv);
        cv.SyncPage();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 16; ++x)
                cv.M(x, y) = std::uint16_t(128 * x);
        ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 16, 3, &cv.ctx, nullptr, c.kernel);
        EXPECT_EQ(cv.P(0, 1), cv.U(0, 1)); // first mask column: no slope
        for (int x = 2; x < 14; ++x)
            EXPECT_EQ(cv.P(x, 1), Px(255, 10 * x + c.shift, 0, 0)) << x;
    }
}

TEST(WarpKernels, TinySlopeAveragesUpperLeftSquare)
{
    Canvas cv(5, 5);
    cv.FillUndo(Px(255, 0, 0, 0));
    cv.U(2, 1) = Px(255, 40, 0, 0);
    cv.U(1, 2) = Px(255, 80, 0, 0);
    cv.U(2, 2) = Px(255, 120, 0, 0);
    cv.SyncPage();
    cv.M(2, 2) = 1;
    ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 5, 5, &cv.ctx, nullptr, Blend16WarpOut);
    EXPECT_EQ(cv.P(2, 2), Px(255, 60, 0, 0)); // (0 + 40 + 80 + 120) / 4, a hair off centre
}

TEST(WarpKernels, FieldsStencilAndNarrowMask)
{
    // Even rows protected: samples come from odd rows only (away from the top
    // border, where a read above row 1 takes row 0). Unprotected, red leaks in.
    for (int protect : {2, 0}) {
        Canvas cv(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                cv.U(x, y) = (y & 1) ? Px(255, 0, 0, 200) : Px(255, 200, 0, 0);
        cv.SyncPage();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                cv.M(x, y) = std::uint16_t(20 * x * x + 30 * y * y);
        cv.ctx.LineProtect = protect;
        ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 10, 10, &cv.ctx, nullptr, Blend16WarpIn);
        unsigned red = 0;
        for (int y = 3; y < 10; y += 2)
            for (int x = 0; x < 10; ++x)
                red += nPixel::Red(cv.P(x, y));
        if (protect) {
            EXPECT_EQ(red, 0u);
        } else {
            EXPECT_GT(red, 0u);
        }
    }

    // A stencil moves the undo pixel toward the sample by the stencil.
    Canvas st(16, 3);
    Ramp(st);
    st.SyncPage();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 16; ++x)
            st.M(x, y) = std::uint16_t(128 * x);
    st.AddStencil(128);
    ClipBlendMaskImage(&st.mask, 0, 0, 0, 0, 16, 3, &st.ctx, nullptr, Blend16WarpOut);
    EXPECT_EQ(st.P(4, 1), Px(255, 43, 0, 0)); // 40 toward 45 by 128

    // A mask of width 1 leaves the page untouched.
    Canvas one(1, 4);
    one.page.Fill(Px(3, 3, 3, 3));
    for (int y = 0; y < 4; ++y)
        one.M(0, y) = std::uint16_t(1000 * y);
    ClipBlendMaskImage(&one.mask, 0, 0, 0, 0, 1, 4, &one.ctx, nullptr, Blend16WarpIn);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(one.P(0, y), Px(3, 3, 3, 3));
}

TEST(WarpKernels, VectorFormMatchesPlainForm)
{
    // Random dabs near and away from the edges, with gentle, steep and ragged slopes,
    // every field, with and without a stencil, over pixels of every kind (transparent,
    // colour above alpha, opaque): each level gives the same page bit for bit.
    if (!nRowIsa::Available(nRowIsa::kAVX2))
        GTEST_SKIP() << "no AVX2";
    struct Restore {
        nRowIsa::eLevel level = nRowIsa::Level();
        bool wide = nWarpRow::AllowAVX512(true);
        ~Restore()
        {
            (void)nRowIsa::SetLevel(level); // back to the level in use before
            nWarpRow::AllowAVX512(wide);
        }
    } restore;
    // Plain, four pixels a step, eight where the processor has them.
    const int forms = nWarpRow::HasAVX512() ? 3 : 2;
    std::mt19937 rng(29);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int dab = 0; dab < 600; ++dab) {
        const int W = uni(2, 70), H = uni(1, 40);
        Canvas cv(W, H);
        for (int i = 0; i < W * H; ++i) {
            const int kind = uni(0, 5);
            const unsigned a = kind == 0 ? 0u : kind == 1 ? 255u : unsigned(uni(0, 255));
            cv.undo.pixels[i] = kind == 2 ? Pixel(rng()) : Px(a, uni(0, int(a)), uni(0, int(a)), uni(0, int(a)));
        }
        // The rectangle and where it lies in a mask of its own size or larger.
        const int w = uni(1, W), h = uni(1, H);
        const int x = uni(0, W - w), y = uni(0, H - h);
        const int mw = std::max(2, w + uni(0, 3)), mh = h + uni(0, 3);
        const int mx = uni(0, mw - w), my = uni(0, mh - h);
        MaskBlock mask(mw, mh, true);
        const int style = uni(0, 3);
        const double cx = uni(0, mw), cy = uni(0, mh), amp = style == 0 ? 300.0 : style == 1 ? 65535.0 : 8000.0;
        for (int j = 0; j < mh; ++j)
            for (int i = 0; i < mw; ++i) {
                const double d = (i - cx) * (i - cx) + (j - cy) * (j - cy);
                double v = amp * std::exp(-d / (1 + uni(0, 1) * 30.0 + 20.0));
                if (style == 3)
                    v = uni(0, 3) == 0 ? v : double(uni(0, 65535));
                mask.samples[j * mw + i] = std::uint16_t(std::clamp(v, 0.0, 65535.0));
            }
        cv.ctx.LineProtect = uni(0, 2);
        if (uni(0, 2) == 0) {
            cv.AddStencil(0);
            for (int i = 0; i < W * H; ++i)
                cv.stencil->samples[i] = std::uint8_t(uni(0, 3) == 0 ? 255 : uni(0, 255));
        }
        const int inward = uni(0, 1);
        Pixel pages[3][70 * 40];
        for (int l = 0; l < forms; ++l) {
            ASSERT_TRUE(nRowIsa::SetLevel(l == 0 ? nRowIsa::kPlain : nRowIsa::kAVX2));
            nWarpRow::AllowAVX512(l == 2);
            cv.page.Fill(Px(7, 7, 7, 7));
            Blend16Warp(&mask, mx, my, x, y, w, h, &cv.ctx, nullptr, inward);
            std::copy(cv.page.pixels, cv.page.pixels + W * H, pages[l]);
        }
        for (int l = 1; l < forms; ++l)
            for (int i = 0; i < W * H; ++i)
                ASSERT_EQ(pages[0][i], pages[l][i])
                    << "form " << l << " dab " << dab << " pixel " << i % W << ',' << i / W;
    }
}
