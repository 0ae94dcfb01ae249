#include "display/hud.h"

#include "platform/ospixelblock.h"
#include "raster/rgbablock.h"

#include "stretches.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

RGBABlock* ScreenPixels(cHud& hud)
{
    auto* os = dynamic_cast<cMacOSXPixelBlock*>(hud.ScreenBlock());
    return os ? os->Block() : nullptr;
}

constexpr int kW = 203, kH = 41;

// An overlay composed once, then given a new image and drawing with only (ix, iy, iw, ih)
// marked invalid: the screen block is stale outside it.
void Prepare(cHud& hud, int ix, int iy, int iw, int ih)
{
    Stretches(hud.ImageBlock(), 1, 60);
    Stretches(hud.DrawingToChange(), 2, 60);
    hud.Validate();
    Stretches(hud.ImageBlock(ix, iy, iw, ih), 3, 60);
    Stretches(hud.DrawingToChange(), 4, 60);
}

TEST(HudBlit, ComposedCopyMatchesValidateThenCopy)
{
    struct Case {
        int ix, iy, iw, ih;       // invalid rectangle
        int sx, sy, dx, dy, w, h; // copy request
        int dw, dh;               // destination size
    };
    const Case cases[] = {
        {0, 0, kW, kH, 0, 0, 0, 0, kW, kH, kW, kH},              // all of it
        {0, 0, kW, kH, 13, 5, 2, 3, 150, 30, kW, kH},          // part, moved
        {40, 7, 90, 20, 0, 0, 0, 0, kW, kH, kW, kH},           // invalid inside the copy
        {40, 7, 90, 20, 60, 10, 0, 0, 50, 9, 60, 12},      // copy inside the invalid area
        {10, 3, 120, 30, 100, 0, 5, 1, 200, kH, 80, 20},    // invalid and copy overlap; dst clips
        {-5, -9, kW + 20, kH + 30, -7, -3, -4, 2, 90, 60, 70, 30}, // everything clips
        {150, 30, 60, 20, 0, 0, 0, 0, 100, 20, kW, kH},      // invalid area outside the copy
        {3, 2, 5, 4, 1, 1, 0, 0, 9, 9, 9, 9},              // narrower than a chunk
    };
    for (Case const& c : cases) {
        cHud got(kW, kH), want(kW, kH);
        Prepare(got, c.ix, c.iy, c.iw, c.ih);
        Prepare(want, c.ix, c.iy, c.iw, c.ih);
        RGBABlock gotDst(c.dw, c.dh, true), wantDst(c.dw, c.dh, true);
        gotDst.Fill(nPixel::Make(255, 9, 9, 9));
        wantDst.Fill(nPixel::Make(255, 9, 9, 9));

        got.BlitToBlock(&gotDst, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
        // The two steps: compose, then copy what lies inside both blocks.
        want.Validate();
        RGBABlock const* ws = ScreenPixels(want);
        ASSERT_NE(ws, nullptr);
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                const int x = c.sx + i, y = c.sy + j, X = c.dx + i, Y = c.dy + j;
                if (x >= 0 && y >= 0 && x < kW && y < kH && X >= 0 && Y >= 0 && X < c.dw && Y < c.dh)
                    wantDst.pixels[Y * c.dw + X] = ws->pixels[y * kW + x];
            }

        const std::string at = "invalid " + std::to_string(c.ix) + "," + std::to_string(c.iy) + " copy " +
                               std::to_string(c.sx) + "," + std::to_string(c.sy) + " to " + std::to_string(c.dx) +
                               "," + std::to_string(c.dy);
        EXPECT_EQ(0, std::memcmp(gotDst.pixels, wantDst.pixels, sizeof(Pixel) * c.dw * c.dh)) << at;
        RGBABlock const* gs = ScreenPixels(got);
        ASSERT_NE(gs, nullptr);
        EXPECT_EQ(0, std::memcmp(gs->pixels, ws->pixels, sizeof(Pixel) * kW * kH)) << at;
        EXPECT_FALSE(got.IsInvalid()) << at;
    }
}

} // namespace
