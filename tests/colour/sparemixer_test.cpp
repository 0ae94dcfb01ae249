/*
 * Checks the blends of a spare block into an image block, first one pixel at a time, then on
 * blocks of unequal size, then through ApplySeqSpare, which works from hooks and the global
 * HImage. The expected values are those of premultiplied colour, already scaled by alpha. The last
 * test sets the hooks and HImage by hand and has to reset both, as they outlive it.
 */
#include <gtest/gtest.h>

#include "colour/gradient/gradienthooks.h"
#include "colour/spare/sparemixer.h"
#include "core/warn.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include "tests/support/heard.h"

namespace {

// (alpha, red, green, blue) as the tables write them.
Pixel P(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

Pixel Blended(void (*blend)(RGBABlock*, RGBABlock*), Pixel spare, Pixel image)
{
    RGBABlock s(1, 1, false), d(1, 1, false);
    s.pixels[0] = spare;
    d.pixels[0] = image;
    blend(&s, &d);
    return d.pixels[0];
}

} // namespace

TEST(SpareMixer, BlendsOfOnePixel)
{
    struct Case {
        void (*blend)(RGBABlock*, RGBABlock*);
        Pixel spare, image, expected;
    };
    const Pixel img = P(255, 200, 100, 50);
    // Half cover over opaque blue keeps 255 * 127 / 255 = 127 of the blue and adds the spare's 128
    // of red as it is. The subtracting blend scales by 255 - 128 = 127, where 200 * 127 / 255 =
    // 99.6 must come out as 100, so results are rounded and not cut off.
    const Case cases[] = {
        {SpareToFrontBlock, P(255, 1, 2, 3), img, P(255, 1, 2, 3)},
        {SpareToFrontBlock, P(0, 9, 9, 9), img, img},
        {SpareToFrontBlock, P(128, 128, 0, 0), P(255, 0, 0, 255), P(255, 128, 0, 127)},
        {SpareToBackBlock, P(255, 1, 2, 3), img, img},
        {SpareToBackBlock, P(255, 1, 2, 3), 0, P(255, 1, 2, 3)},
        {SpareToAlphaBlock, P(128, 0, 0, 0), img, P(128, 100, 50, 25)},
        {SpareToAlphaBlock, P(255, 0, 0, 0), img, img},
        {SpareToAlphaBlock, P(0, 0, 0, 0), img, 0},
        {SpareToAlphaBlock, P(255, 0, 0, 0), P(0, 9, 9, 9), 0},
        {SpareSubAlphaBlock, P(128, 0, 0, 0), img, P(127, 100, 50, 25)},
        {SpareSubAlphaBlock, P(255, 0, 0, 0), img, 0},
        {SpareSubAlphaBlock, P(0, 0, 0, 0), img, img},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Blended(c.blend, c.spare, c.image), c.expected) << std::hex << c.spare << " " << c.image;
}

TEST(SpareMixer, SpareOfAnotherSizeBlendsTheCommonArea)
{
    RGBABlock spare(3, 2, false), image(5, 4, false);
    spare.Fill(P(255, 1, 2, 3));
    image.Fill(P(255, 9, 9, 9));
    SpareToFrontBlock(&spare, &image);
    EXPECT_EQ(image.rows[1][2], P(255, 1, 2, 3));
    EXPECT_EQ(image.rows[1][3], P(255, 9, 9, 9));
    EXPECT_EQ(image.rows[2][0], P(255, 9, 9, 9));
    // A larger spare reads only the image's area.
    RGBABlock big(8, 8, false), small(2, 2, false);
    big.Fill(P(0, 0, 0, 0));
    small.Fill(P(255, 4, 4, 4));
    SpareSubAlphaBlock(&big, &small);
    EXPECT_EQ(small.rows[1][1], P(255, 4, 4, 4));
    SpareToFrontBlock(nullptr, &small);
    EXPECT_EQ(small.rows[0][0], P(255, 4, 4, 4));
}

TEST(SpareMixer, ApplyWithoutASpareWarnsAndRunsNothing)
{
    // Static so that the lambda, which captures nothing, can reach it, and set to 0 here because
    // it keeps its value if the test is run again.
    static int runs;
    runs = 0;
    cHeard heard;
    cGradientHooks hooks;
    hooks.execSequenceFilter = [](char const*, char const*, int (*fn)(int, int, void*), void* data) {
        ++runs;
        return fn(0, 1, data);
    };
    SetGradientHooks(hooks);
    RGBABlock page(2, 2, false);
    page.Fill(P(255, 200, 100, 50));
    HImage.page = &page;
    HImage.spare = nullptr;
    EXPECT_FALSE(ApplySeqSpare(3));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(heard.Said().size(), 1u);

    RGBABlock spare(2, 2, false);
    spare.Fill(P(128, 0, 0, 0));
    HImage.spare = &spare;
    EXPECT_TRUE(ApplySeqSpare(3));
    EXPECT_EQ(runs, 1);
    // Argument 3 gives the SpareToAlphaBlock result; the subtracting blend would leave alpha 127.
    EXPECT_EQ(page.rows[1][1], P(128, 100, 50, 25));
    // page and spare are locals of this test, so the global must let go of them before they are
    // destroyed.
    HImage.spare = nullptr;
    HImage.page = nullptr;
    SetGradientHooks(cGradientHooks());
}
