/*
 * Fills rows with random bytes, runs four conversions on them in place and rebuilds the wanted
 * pixels from an untouched copy of the bytes. A second pass checks the answer of
 * BgraToPixelsInPlace alone, on rows with at most one pixel that is not premultiplied.
 */
#include "formats/intern/pixelrows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Each conversion against the rule it stands for, at lengths around the vector width.
TEST(PixelRows, ConversionsInPlaceFollowTheByteOrders)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(3);
    for (int count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 64, 333}) {
        std::vector<std::uint8_t> bytes(4 * std::size_t(count) + 8);
        for (auto& b : bytes)
            b = std::uint8_t(rng());
        auto at = [&](int i, int) { return unsigned(bytes[std::size_t(i)]); };
        auto run = [&](auto convert) {
            // Two spare pixels keep row.data() usable at count 0, where the conversions must cope
            // with an empty row.
            std::vector<Pixel> row(std::size_t(count) + 2);
            std::memcpy(row.data(), bytes.data(), 4 * std::size_t(count));
            convert(row.data(), count);
            return row;
        };
        std::vector<Pixel> bgr = run(BgrToPixelsInPlace), rgb = run(RgbToPixelsInPlace), abgr = run(AbgrToPixelsInPlace);
        bool straight = false;
        std::vector<Pixel> bgra = run([&](Pixel* r, int n) { straight = BgraToPixelsInPlace(r, n); });
        bool wantStraight = false;
        for (int x = 0; x < count; ++x) {
            // Three-byte sources are packed at the front of the row: pixel 5 is read from byte 15
            // but written at byte 20.
            int const t = 3 * x, f = 4 * x;
            ASSERT_EQ(bgr[std::size_t(x)], nPixel::Make(255, at(t + 2, 0), at(t + 1, 0), at(t, 0))) << count << " " << x;
            ASSERT_EQ(rgb[std::size_t(x)], nPixel::Make(255, at(t, 0), at(t + 1, 0), at(t + 2, 0))) << count << " " << x;
            ASSERT_EQ(abgr[std::size_t(x)], nPixel::Make(at(f, 0), at(f + 3, 0), at(f + 2, 0), at(f + 1, 0))) << count;
            ASSERT_EQ(bgra[std::size_t(x)], nPixel::Make(at(f + 3, 0), at(f + 2, 0), at(f + 1, 0), at(f, 0))) << count;
            // Alpha equal to a colour still counts as premultiplied; only a smaller alpha makes
            // the row straight.
            wantStraight |= at(f + 3, 0) < at(f, 0) || at(f + 3, 0) < at(f + 1, 0) || at(f + 3, 0) < at(f + 2, 0);
        }
        EXPECT_EQ(straight, wantStraight) << count;
    }
    // Premultiplied rows are found so, whatever the pixel that is not.
    for (int bad : {-1, 0, 5, 8, 12}) {
        std::vector<Pixel> row(13);
        for (auto& p : row)
            p = 0xff102030u; // blue, green, red, alpha 255
        if (bad >= 0)
            row[std::size_t(bad)] = 0x10ff2030u; // alpha 0x10, below red and blue
        EXPECT_EQ(BgraToPixelsInPlace(row.data(), 13), bad >= 0) << bad;
    }
}
