#include "raster/mipmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "raster/rgbablock.h"
#include "raster/zoombrush.h"

using nPixel::Make;

namespace {

Pixel Grey(unsigned a, unsigned v) { return Make(a, v, v, v); }

void FillGradient(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = Make(255, (x * 255) / b.width, (y * 255) / b.height, (x * y) & 0xff);
}

} // namespace

TEST(MipMap, LevelsHalveDownToOnePixel)
{
    RGBABlock src(1920, 1080, false);
    FillGradient(src);
    ASSERT_EQ(InitMapping(&src), 1);
    EXPECT_EQ(MapRGBABlock[0], &src);
    const int sizes[16][2] = {{1920, 1080}, {960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33},
                              {30, 16},     {15, 8},    {7, 4},     {3, 2},     {1, 1},    {1, 1},
                              {1, 1},       {1, 1},     {1, 1},     {1, 1}};
    for (int k = 0; k < kMipLevels; ++k) {
        ASSERT_NE(MapRGBABlock[k], nullptr) << k;
        EXPECT_EQ(MapRGBABlock[k]->width, sizes[k][0]) << k;
        EXPECT_EQ(MapRGBABlock[k]->height, sizes[k][1]) << k;
    }
    // An odd level (240 x 135) is scaled into the next one by Zoombrush.
    RGBABlock zoomed(120, 67, false);
    Zoombrush(MapRGBABlock[3], &zoomed);
    EXPECT_EQ(std::vector<Pixel>(zoomed.pixels, zoomed.pixels + 120 * 67),
              std::vector<Pixel>(MapRGBABlock[4]->pixels, MapRGBABlock[4]->pixels + 120 * 67));
    FreeMapping();
    for (int k = 1; k < kMipLevels; ++k)
        EXPECT_EQ(MapRGBABlock[k], nullptr) << k;

    RGBABlock one(1, 1, false);
    one.pixels[0] = Make(200, 10, 20, 30);
    ASSERT_EQ(InitMapping(&one), 1);
    for (int k = 1; k < kMipLevels; ++k) {
        EXPECT_EQ(MapRGBABlock[k]->width * MapRGBABlock[k]->height, 1) << k;
        EXPECT_EQ(MapRGBABlock[k]->pixels[0], one.pixels[0]) << k;
    }
    FreeMapping();
}

TEST(MipMap, LevelMeansRoundAndDropTransparentPixels)
{
    // 4 x 2: level 1 is 2 x 1 of 2 x 2 means, (sum + 2) >> 2; level 2 the 1-high mean (a + b + 1) >> 1.
    RGBABlock src(4, 2, false);
    const Pixel px[8] = {Grey(255, 1), Grey(255, 2),   Grey(1, 0), Grey(0, 0),
                         Grey(255, 4), Grey(255, 200), Grey(0, 0), Grey(0, 0)};
    for (int i = 0; i < 8; ++i)
        src.pixels[i] = px[i];
    ASSERT_EQ(InitMapping(&src), 1);
    EXPECT_EQ(MapRGBABlock[1]->pixels[0], Grey(255, 52));  // (1 + 2 + 4 + 200 + 2) >> 2
    EXPECT_EQ(MapRGBABlock[1]->pixels[1], 0u);             // alpha (1 + 2) >> 2 = 0
    EXPECT_EQ(MapRGBABlock[2]->pixels[0], Grey(128, 26));  // (255 + 0 + 1) >> 1, (52 + 0 + 1) >> 1
    FreeMapping();

    // A 1-wide column of odd height drops its last row.
    RGBABlock column(1, 3, false);
    column.pixels[0] = Grey(255, 10);
    column.pixels[1] = Grey(255, 21);
    column.pixels[2] = Grey(255, 250);
    ASSERT_EQ(InitMapping(&column), 1);
    EXPECT_EQ(MapRGBABlock[1]->pixels[0], Grey(255, 16));
    FreeMapping();
}

TEST(MipMap, FootprintPicksAndBlendsLevels)
{
    RGBABlock src(64, 32, false);
    FillGradient(src);
    ASSERT_EQ(InitMapping(&src), 1);
    for (double x : {3.3, 17.0, 40.75})
        for (double y : {2.5, 20.2}) {
            // Footprint sum below 2: level 0 bilinear at the pixel-centre offset.
            EXPECT_EQ(ReadMipPixel(nullptr, x, y, 0.9, 0.9), ReadMipPixel2(MapRGBABlock[0], x - 0.5, y - 0.5));
            // 4 x 4: levels 2 and 3 with t = 0, so level 2 alone.
            EXPECT_EQ(ReadMipPixel(nullptr, x, y, 4, -4), ReadMipPixel2(MapRGBABlock[2], x - 0.5, y - 0.5));
            EXPECT_EQ(ReadMipPixelTileX(nullptr, x, y, 4, 4), ReadMipPixelTileX2(MapRGBABlock[2], x - 0.5, y - 0.5));
        }
    // 6 x 6: t = log2(1.5) between levels 2 and 3.
    const Pixel a = ReadMipPixel2(MapRGBABlock[2], 20 - 0.5 * 6 / 4, 10 - 0.5 * 6 / 4);
    const Pixel b = ReadMipPixel2(MapRGBABlock[3], 20 - 0.25 * 6 / 4, 10 - 0.25 * 6 / 4);
    const double t = std::log2(1.5);
    const Pixel got = ReadMipPixel(nullptr, 20, 10, 6, 6);
    for (int c = 0; c < 32; c += 8) {
        const double va = (a >> c) & 0xff, vb = (b >> c) & 0xff;
        EXPECT_EQ((got >> c) & 0xff, unsigned(va + (vb - va) * t)) << c;
    }
    FreeMapping();
    // With no pyramid the readers give 0 instead of reading freed levels.
    EXPECT_EQ(ReadMipPixel(nullptr, 20, 10, 6, 6), 0u);
}

TEST(MipMap, OneLevelReadsWrapOrFade)
{
    RGBABlock src(4, 4, false);
    for (int i = 0; i < 16; ++i)
        src.pixels[i] = Grey(255, 10 * (i % 4) + 50 * (i / 4));
    ASSERT_EQ(InitMapping(&src), 1);
    const RGBABlock* level0 = MapRGBABlock[0];
    EXPECT_EQ(ReadMipPixel2(level0, 1, 2), Grey(255, 110));
    EXPECT_EQ(ReadMipPixel2(level0, 3.5, 0), Grey(255, 15));   // columns 3 and 0
    EXPECT_EQ(ReadMipPixel2(level0, -0.5, 0), Grey(255, 15));
    EXPECT_EQ(ReadMipPixelTileX2(level0, 3.5, 3.5), Make(127, 82, 82, 82)); // row 4 transparent
    EXPECT_EQ(ReadMipPixelTileX2(level0, 1, -1), 0u);
    EXPECT_EQ(ReadMipPixelTileX2(level0, 1, 4), 0u);
    EXPECT_EQ(ReadMipPixelTileY2(level0, 1, 3.5), Grey(255, 85));  // rows 3 and 0
    EXPECT_EQ(ReadMipPixelTileY2(level0, 4, 1), 0u);
    // Level 1 is 2 x 2: level-0 coordinates are halved.
    EXPECT_EQ(ReadMipPixel2(MapRGBABlock[1], 0, 0), MapRGBABlock[1]->pixels[0]);
    FreeMapping();
}

TEST(MipMap, BytePyramid)
{
    ByteBlock src(6, 4, true);
    for (int i = 0; i < 24; ++i)
        src.samples[i] = static_cast<std::uint8_t>(10 * i);
    ASSERT_EQ(InitByteMapping(&src), 1);
    ASSERT_NE(MapByteBlock[1], nullptr);
    EXPECT_EQ(MapByteBlock[1]->width, 3);
    EXPECT_EQ(MapByteBlock[1]->height, 2);
    EXPECT_EQ(MapByteBlock[1]->samples[0], (0 + 10 + 60 + 70 + 2) >> 2);
    // 3 x 2 has odd width: the 2 x 2 rule drops the last column.
    EXPECT_EQ(MapByteBlock[2]->width, 1);
    EXPECT_EQ(MapByteBlock[2]->samples[0],
              (MapByteBlock[1]->samples[0] + MapByteBlock[1]->samples[1] + MapByteBlock[1]->samples[3] +
               MapByteBlock[1]->samples[4] + 2) >> 2);
    // No footprint: level 0 between samples (2, 1), (3, 1), (2, 2), (3, 2).
    EXPECT_EQ(ReadMipBytePixel2(nullptr, 2.5, 1.5, 0, 0), (80u + 90 + 140 + 150) / 4);
    // Footprint 2 + 2 picks level 2 (1 x 1).
    EXPECT_EQ(ReadMipBytePixel2(nullptr, 2.5, 1.5, 2, 2), unsigned(MapByteBlock[2]->samples[0]));
    FreeByteMapping();
    for (int k = 1; k < kMipLevels; ++k)
        EXPECT_EQ(MapByteBlock[k], nullptr);

    ByteBlock flat(8, 8, true);
    for (int i = 0; i < 64; ++i)
        flat.samples[i] = 77;
    ASSERT_EQ(InitByteMapping(&flat), 1);
    for (double f : {0.0, 1.0, 3.0, 9.0, 100.0})
        EXPECT_EQ(ReadMipBytePixel(nullptr, 3.3, 4.1, f, f), 77u) << f;
    FreeByteMapping();
}

TEST(MipMap, OutOfMemoryWarnsAndLeavesNoLevels)
{
    // A record that claims a size no allocator can satisfy for its first level.
    Pixel pixel = Grey(255, 1);
    RGBABlock huge(1, 1, &pixel);
    huge.width = 1 << 30;
    huge.height = 1 << 14;
    testing::internal::CaptureStderr();
    EXPECT_EQ(InitMapping(&huge), 0);
    testing::internal::GetCapturedStderr();
    for (int k = 1; k < kMipLevels; ++k)
        EXPECT_EQ(MapRGBABlock[k], nullptr);
    FreeMapping();
    huge.width = 1;
    huge.height = 1;
    // The table is free again, for another thread as well.
    RGBABlock src(8, 8, false);
    FillGradient(src);
    std::thread other([&] {
        EXPECT_EQ(InitMapping(&src), 1);
        FreeMapping();
    });
    other.join();
}

// Two images mip-mapped from two threads at once: each thread only ever reads its own.
TEST(MipMap, ConcurrentImagesDoNotMix)
{
    constexpr int kRounds = 100;
    std::atomic<int> wrong{0};
    auto render = [&](Pixel colour) {
        RGBABlock image(64, 64, false);
        image.Fill(colour);
        for (int r = 0; r < kRounds; ++r) {
            if (InitMapping(&image) != 1) {
                ++wrong;
                return;
            }
            for (int i = 0; i < 200; ++i)
                if (ReadMipPixel(nullptr, 10 + i % 40, 20, 1 + i % 30, 3) != colour)
                    ++wrong;
            FreeMapping();
        }
    };
    std::thread a(render, Grey(255, 40));
    std::thread b(render, Grey(255, 220));
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);

    // The thread that holds the table may build it again without waiting.
    RGBABlock first(16, 16, false), second(8, 8, false);
    first.Fill(Grey(255, 1));
    second.Fill(Grey(255, 2));
    ASSERT_EQ(InitMapping(&first), 1);
    ASSERT_EQ(InitMapping(&second), 1);
    EXPECT_EQ(MapRGBABlock[1]->width, 4);
    EXPECT_EQ(ReadMipPixel(nullptr, 3, 3, 4, 4), Grey(255, 2));
    FreeMapping();
}
