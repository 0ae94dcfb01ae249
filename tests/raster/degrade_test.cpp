/*
 * Checks the ramp of pixels that FaitDegrade writes between two colours, forwards for a positive
 * count and backwards for a negative one. Marker pixels beside the expected range show where the
 * writing stops.
 */
#include "raster/degrade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Pixel Argb(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

constexpr Pixel kMark = 0x5A5A5A5A;

TEST(Degrade, StepsFromAAndNeverWritesB)
{
    struct Case {
        Pixel a, b;
        int n;
        std::vector<Pixel> expected;
    };
    // Entry i is a + (b - a) * i / n, cut after the sum: green from 200 to 100 in three steps is
    // 166.67 at entry 1, stored as 166. Cutting the difference first would give 167.
    const Case cases[] = {
        {Argb(0, 0, 0, 0), Argb(255, 255, 255, 255), 2, {Argb(0, 0, 0, 0), Argb(127, 127, 127, 127)}},
        {Argb(255, 10, 20, 30), Argb(0, 0, 0, 0), 1, {Argb(255, 10, 20, 30)}},
        // Each channel on its own, up or down, truncated.
        {Argb(255, 0, 200, 9), Argb(255, 90, 100, 0), 3,
         {Argb(255, 0, 200, 9), Argb(255, 30, 166, 6), Argb(255, 60, 133, 3)}},
    };
    for (const Case& c : cases) {
        // The extra slot is where entry n, equal to b, would land.
        std::vector<Pixel> out(c.expected.size() + 1, kMark);
        FaitDegrade(c.a, c.b, c.n, out.data());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(out[i], c.expected[i]) << "n " << c.n << " entry " << i;
        EXPECT_EQ(out.back(), kMark) << "n " << c.n;
    }
}

TEST(Degrade, NegativeCountFillsThePixelsBeforeOutFromB)
{
    Pixel out[5] = {kMark, kMark, kMark, kMark, kMark};
    // Step k lands at out[-k]: 90 * k / 3 puts 30, 60 and 90 before the pointer, so b is reached
    // and a is not stored. The pointer needs that many pixels in front of it.
    FaitDegrade(Argb(255, 0, 0, 0), Argb(255, 90, 0, 0), -3, out + 4);
    EXPECT_EQ(out[0], kMark);
    EXPECT_EQ(out[1], Argb(255, 90, 0, 0));
    EXPECT_EQ(out[2], Argb(255, 60, 0, 0));
    EXPECT_EQ(out[3], Argb(255, 30, 0, 0));
    EXPECT_EQ(out[4], kMark);
    FaitDegrade(Argb(255, 0, 0, 0), Argb(255, 90, 0, 0), 0, out);
    EXPECT_EQ(out[0], kMark);
}

} // namespace
