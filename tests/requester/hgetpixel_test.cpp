/*
 * Runs UnpremultiplyPixel over a small table and compares whole pixels, alpha included.
 */
#include "requester/hgetpixel.h"

#include <gtest/gtest.h>

namespace {

TEST(HGetPixel, UnpremultiplyKeepsChannelsWithinAByte)
{
    struct Case {
        Pixel in, out;
    };
    // A channel becomes channel * 255 / alpha, rounded down: 64 at alpha 128 gives 127, 99 at
    // alpha 100 gives 252.
    const Case cases[] = {
        {nPixel::Make(0, 40, 50, 60), 0},
        {nPixel::Make(255, 40, 50, 60), nPixel::Make(255, 40, 50, 60)},
        {nPixel::Make(128, 64, 128, 0), nPixel::Make(128, 127, 255, 0)},
        // Damaged premultiplied colour (a channel above its alpha) stops at 255.
        {nPixel::Make(100, 200, 101, 99), nPixel::Make(100, 255, 255, 252)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnpremultiplyPixel(c.in), c.out) << std::hex << c.in;
}

} // namespace
