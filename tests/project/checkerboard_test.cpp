#include "project/checkerboard.h"

#include "project/multiproject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nPixel::Make;

constexpr Pixel kWhite = Make(255, 255, 255, 255);
constexpr Pixel kGrey = Make(255, 100, 100, 100);

TEST(Checkerboard, PixelRule)
{
    // Transparent takes the square's colour, opaque stays, alpha 128 over white
    // gets 127 on every byte.
    const Pixel src[3] = {0, Make(255, 10, 20, 30), Make(128, 40, 50, 60)};
    Pixel dst[3] = {};
    Alpha2DamierColor(src, dst, 3, 1, 0, 0, 0, 0, kWhite, kGrey);
    EXPECT_EQ(dst[0], kWhite);
    EXPECT_EQ(dst[1], src[1]);
    EXPECT_EQ(dst[2], Make(255, 167, 177, 187));
}

// The colour index (1 or 2) of every pixel of a w x h area after compositing
// transparent pixels.
template <class F>
std::vector<int> Squares(F compose, int w, int h, int x, int y)
{
    std::vector<Pixel> buf(size_t(w) * h, 0);
    compose(buf.data(), buf.data(), w, h, 0, 0, x, y, kWhite, kGrey);
    std::vector<int> out;
    for (Pixel p : buf)
        out.push_back(p == kWhite ? 1 : p == kGrey ? 2 : 0);
    return out;
}

TEST(Checkerboard, SquareLayout)
{
    const auto b16 = Squares(Alpha2DamierColor, 32, 32, 0, 0);
    EXPECT_EQ(b16[0], 1);
    EXPECT_EQ(b16[15], 1);
    EXPECT_EQ(b16[16], 2);
    EXPECT_EQ(b16[15 * 32 + 31], 2);
    EXPECT_EQ(b16[16 * 32 + 0], 2);
    EXPECT_EQ(b16[16 * 32 + 16], 1);

    const auto b8 = Squares(Alpha2DamierColor44, 16, 16, 0, 0);
    EXPECT_EQ(b8[7], 1);
    EXPECT_EQ(b8[8], 2);
    EXPECT_EQ(b8[8 * 16], 2);
    EXPECT_EQ(b8[8 * 16 + 8], 1);

    // The origin moves the squares: pixel 0 at (16, 0) is in a second-colour square.
    EXPECT_EQ(Squares(Alpha2DamierColor, 1, 1, 16, 0)[0], 2);
    EXPECT_EQ(Squares(Alpha2DamierColor, 1, 1, 16, 16)[0], 1);
}

TEST(Checkerboard, SkipsAndInPlace)
{
    // A 2 x 2 area of a 4-pixel-wide buffer, in place: the skipped pixels stay.
    std::vector<Pixel> buf(8, Make(1, 1, 1, 1));
    buf[0] = buf[1] = buf[4] = buf[5] = 0;
    Alpha2DamierColor(buf.data(), buf.data(), 2, 2, 99, 2, 0, 0, kWhite, kGrey);
    EXPECT_EQ(buf[0], kWhite);
    EXPECT_EQ(buf[5], kWhite);
    EXPECT_EQ(buf[2], Make(1, 1, 1, 1));
    EXPECT_EQ(buf[6], Make(1, 1, 1, 1));

    // Separate buffers with their own skips.
    const Pixel src[6] = {0, 0, 7, 0, 0, 7};
    Pixel dst[4] = {5, 5, 5, 5};
    Alpha2DamierColor(src, dst, 2, 2, 1, 0, 0, 0, kWhite, kGrey);
    EXPECT_EQ(dst[2], kWhite);
    EXPECT_EQ(dst[3], kWhite);

    // Nothing to do.
    Pixel one = 0;
    Alpha2DamierColor(&one, &one, 0, 1, 0, 0, 0, 0, kWhite, kGrey);
    Alpha2DamierColorFile(&one, &one, 1, 0, 0, 0, 0, 0, kWhite, kGrey);
    BlendDamier88(&one, 0, 0, 1, kWhite, kGrey);
    EXPECT_EQ(one, 0u);
}

TEST(Checkerboard, FileRule)
{
    const Pixel src[4] = {Make(4, 4, 4, 4), Make(255, 9, 8, 7), Make(128, 40, 50, 60), Make(5, 0, 0, 0)};
    Pixel dst[4] = {1, 1, 1, 1};
    Alpha2DamierColorFile(src, dst, 4, 1, 0, 0, 0, 0, Make(0, 255, 255, 255), kGrey);
    EXPECT_EQ(dst[0], 0u);
    EXPECT_EQ(dst[1], src[1]);
    // The colour's alpha byte is not used: the result is opaque.
    EXPECT_EQ(dst[2], Make(255, 167, 177, 187));
    EXPECT_EQ(dst[3], Make(255, 250, 250, 250));
    // Origin (16, 0) lies in a square of the second colour.
    Alpha2DamierColorFile(src + 2, dst, 1, 1, 0, 0, 16, 0, kWhite, kGrey);
    EXPECT_EQ(dst[0], Make(255, 90, 100, 110));
}

TEST(Checkerboard, BlendDamier88)
{
    // 16 x 1: (0, 0) takes the second colour, (8, 0) the first.
    std::vector<Pixel> row(16, 0);
    row[1] = Make(255, 1, 2, 3);
    BlendDamier88(row.data(), 16, 1, 16, kWhite, kGrey);
    EXPECT_EQ(row[0], kGrey);
    EXPECT_EQ(row[1], Make(255, 1, 2, 3));
    EXPECT_EQ(row[8], kWhite);

    // Row 8 starts with the first colour; rows are rowLength apart.
    std::vector<Pixel> block(9 * 20, 0);
    BlendDamier88(block.data(), 10, 9, 20, kWhite, kGrey);
    EXPECT_EQ(block[8 * 20], kWhite);
    EXPECT_EQ(block[8 * 20 + 8], kGrey);
    EXPECT_EQ(block[12], 0u); // beyond w

    // A square of colour 0 leaves its pixels unchanged.
    std::vector<Pixel> half(2, Make(128, 40, 50, 60));
    BlendDamier88(half.data(), 1, 1, 1, kWhite, 0);
    EXPECT_EQ(half[0], Make(128, 40, 50, 60));
}

TEST(Checkerboard, CurrentProjectBackground)
{
    cMultiProject project(8, 8, nullptr, 0.0, 1.0, 0, 0);
    project.mBackground1 = kGrey;
    project.mBackground2 = kWhite;
    MultiProject_SetCurrentDirect(&project);
    Pixel p[17] = {};
    Alpha2Damier(p, p, 17, 1, 0, 0, 0, 0);
    EXPECT_EQ(p[0], kGrey);
    EXPECT_EQ(p[16], kWhite);
    MultiProject_SetCurrentDirect(nullptr);
}

} // namespace
