#include "blend/kernels_warp.h"

#include <gtest/gtest.h>

#include "blend/strokeblend.h"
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
