#include "tools/custombrush/blockrotate.h"
#include "tools/custombrush/wrappedbrush.h"

#include "blend/toolcontext.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct BlockDeleter {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockDeleter>;

Block Cleared(int w, int h)
{
    Block b(AllocBlock(w, h));
    b->Clear();
    return b;
}

// Opaque pixels whose red and green give their column and row.
Block Coordinates(int w, int h)
{
    Block b = Cleared(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[y * w + x] = nPixel::Make(255, x, y, 7);
    return b;
}

Pixel At(RGBABlock const* b, int x, int y)
{
    return b->pixels[std::size_t(y) * b->width + x];
}

// A kernel that copies the row into the context's image.
void CopyKernel(RGBABlock const* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            ctx->Image->pixels[std::size_t(y + j) * ctx->Width + x + i] =
                brush->pixels[std::size_t(sy + j) * brush->width + sx + i];
}

struct Page {
    Block image = Cleared(40, 30);
    ToolContext ctx;
    Page()
    {
        ctx.Width = 40;
        ctx.Height = 30;
        ctx.Image = image.get();
    }
    int Changed() const
    {
        int n = 0;
        for (int i = 0; i < 40 * 30; ++i)
            n += image->pixels[i] != 0;
        return n;
    }
};

TEST(WrappedBrush, BoundAreaAndCorners)
{
    int x, y, w, h;
    cWrappingCustomBrushImage::BoundArea(8, 8, 1.0, 4, 4, 100, 100, 1.0, 0.0, x, y, w, h);
    EXPECT_EQ(x, 95);
    EXPECT_EQ(y, 95);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 11);

    // A quarter turn counter-clockwise on the page (y down): the image's
    // top-right corner goes up from the handle.
    cPoint2D p1, p2, p3, p4;
    cWrappingCustomBrushImage::Rotate(4, 2, 1.0, 0, 0, 10, 10, 1.0, M_PI / 2, p1, p2, p3, p4);
    EXPECT_NEAR(p2.x, 10, 1e-9);
    EXPECT_NEAR(p2.y, 6, 1e-9);
    EXPECT_NEAR(p4.x, 12, 1e-9);
    EXPECT_NEAR(p4.y, 10, 1e-9);
    // Aspect 2: rotated in square pixels, so the vertical extent halves.
    cWrappingCustomBrushImage::Rotate(4, 2, 2.0, 0, 0, 10, 10, 1.0, M_PI / 2, p1, p2, p3, p4);
    EXPECT_NEAR(p2.y, 8, 1e-9);
    EXPECT_NEAR(p4.x, 14, 1e-9);
}

TEST(WrappedBrush, StampLandsPixelForPixel)
{
    Page page;
    Block brush = Coordinates(5, 4);
    // Position rounded to (12, 8); handle (2, 1): the brush's top-left pixel at (10, 7).
    cWrappingCustomBrushImage stamp(brush.get(), 2, 1, &page.ctx, 11.6, 7.7, 1.0, 1.0, CopyKernel, 0, 0.0);
    EXPECT_EQ(stamp.ChangeX, 10);
    EXPECT_EQ(stamp.ChangeY, 7);
    EXPECT_EQ(stamp.ChangeW, 6);
    EXPECT_EQ(stamp.ChangeH, 5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(At(page.image.get(), 10 + x, 7 + y), At(brush.get(), x, y)) << x << "," << y;
    EXPECT_EQ(page.Changed(), 20);
}

TEST(WrappedBrush, NothingDrawnOutsideThePageOrAtScaleZero)
{
    Block brush = Coordinates(5, 4);
    Page outside;
    cWrappingCustomBrushImage far(brush.get(), 0, 0, &outside.ctx, 100, -50, 1.0, 1.0, CopyKernel, 1, 0.3);
    EXPECT_EQ(far.ChangeX, 39);
    EXPECT_EQ(far.ChangeY, 0);
    EXPECT_GE(far.ChangeW, 1);
    EXPECT_GE(far.ChangeH, 1);
    EXPECT_EQ(outside.Changed(), 0);

    Page zero;
    cWrappingCustomBrushImage none(brush.get(), 2, 2, &zero.ctx, 20, 15, 0.0, 1.0, CopyKernel, 1, 0.0);
    EXPECT_EQ(zero.Changed(), 0);
}

TEST(WrappedBrush, AntiAliasedStampCoversTheTurnedBrush)
{
    Page page;
    Block brush = Cleared(8, 8);
    brush->Fill(nPixel::Make(255, 255, 255, 255));
    cWrappingCustomBrushImage stamp(brush.get(), 4, 4, &page.ctx, 20, 15, 1.0, 1.0, CopyKernel, 1, M_PI / 4);
    // A 45-degree square of area 64: full inside, partial at the edges.
    EXPECT_EQ(nPixel::Alpha(At(page.image.get(), 20, 15)), 255u);
    EXPECT_EQ(At(page.image.get(), 20 - 6, 15 - 6), 0u);
    int covered = 0;
    for (int i = 0; i < 40 * 30; ++i)
        covered += nPixel::Alpha(page.image->pixels[i]);
    EXPECT_NEAR(covered / 255.0, 64.0, 6.0);
}

TEST(BlockRotation, QuarterTurnIsCounterClockwise)
{
    Block src = Coordinates(6, 6);
    for (auto rotate : {BlockRotate, BlockRotateNoAntiAliasing}) {
        Block dst = Cleared(6, 6);
        rotate(src.get(), dst.get(), 90.0, 1.0, 1.0);
        // The source's top row becomes the left column, bottom to top.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(At(dst.get(), 0, 5 - i), At(src.get(), i, 0)) << i;
        EXPECT_EQ(At(dst.get(), 5, 0), At(src.get(), 5, 5));
    }
}

TEST(BlockRotation, SizesAndAspectKeepTheCentre)
{
    // A single marked centre pixel of a 5 x 5 source lands at the centre of a
    // 9 x 7 destination whatever the angle and aspect.
    Block src = Cleared(5, 5);
    Pixel const mark = nPixel::Make(255, 200, 100, 50);
    src->pixels[2 * 5 + 2] = mark;
    for (double aspect : {1.0, 0.5, 2.0}) {
        for (auto rotate : {BlockRotate, BlockRotateNoAntiAliasing}) {
            Block dst = Cleared(9, 7);
            rotate(src.get(), dst.get(), 30.0, aspect, aspect);
            EXPECT_EQ(nPixel::Alpha(At(dst.get(), 4, 3)), 255u) << aspect;
            // Corners of the larger destination lie outside the source: transparent.
            EXPECT_EQ(At(dst.get(), 0, 0), 0u);
        }
    }
    // Angle 0 into a block of the same size copies it.
    Block coords = Coordinates(7, 5);
    Block copy = Cleared(7, 5);
    BlockRotateNoAntiAliasing(coords.get(), copy.get(), 0.0, 1.0, 1.0);
    EXPECT_EQ(0, std::memcmp(coords->pixels, copy->pixels, 7 * 5 * sizeof(Pixel)));
}

TEST(BrushPreview, BorderOnlyBehindPartlyTransparentPixels)
{
    Block brush = Cleared(4, 4);
    brush->pixels[0] = nPixel::Make(255, 10, 20, 30);
    brush->pixels[1] = nPixel::Make(128, 64, 0, 0);
    BorderPreviewSize = 0;
    BorderPreviewColor = nPixel::Make(255, 0, 0, 255);
    EXPECT_EQ(ReadPixelsCBPreview(brush.get(), 0.5, 0.5, 1, 1), brush->pixels[0]);
    EXPECT_EQ(ReadPixelsCBPreview(brush.get(), 3.5, 3.5, 1, 1), 0u);
    Pixel const half = ReadPixelsCBPreview(brush.get(), 1.5, 0.5, 1, 1);
    EXPECT_GT(nPixel::Alpha(half), 128u);
    EXPECT_GT(nPixel::Blue(half), 0u);
    EXPECT_LE(nPixel::Alpha(half), 255u);
    // With a border, transparent pixels near the brush take the colour.
    BorderPreviewSize = 1;
    EXPECT_EQ(nPixel::Alpha(ReadPixelsCBPreview(brush.get(), 3.9, 3.9, 1, 1)), 0u);
    EXPECT_GT(nPixel::Alpha(ReadPixelsCBPreview(brush.get(), 1.9, 1.9, 1, 1)), 0u);
    BorderPreviewSize = 0;
}

} // namespace
