#include "blend/perspectivetile.h"

#include "core/pixel.h"
#include "raster/byteblock.h"
#include "raster/mipmap.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace nTileTest {

constexpr Pixel kMarker = 0x55555555u;

// Opaque pixels whose red and green give their column and row.
void Coordinates(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = nPixel::Make(255, x, y, 7);
}

// One character per pixel: '.' transparent, else the source column.
std::string Row(RGBABlock const& b, int y)
{
    std::string s;
    for (int x = 0; x < b.width; ++x) {
        Pixel const p = b.pixels[y * b.width + x];
        s += p == 0 ? '.' : char('0' + nPixel::Red(p));
    }
    return s;
}

// A 4 x 3 source drawn with point sampling onto the middle cell of a 12 x 9
// page: the repetition continues left and right, up and down, or both.
// Positions between -1 and 0 truncate to 0 before wrapping, so the column
// and row just before the cell repeat its first ones.
TEST(PerspectiveTile, EachModeRepeatsItsWay)
{
    struct Case {
        unsigned mode;
        std::vector<std::string> rows; // rows 0, 2, 3, 5, 6 of the page
        int rowOf6;                    // source row read on page row 6 (-1: none)
    } const cases[] = {
        {kTileX, {"............", "123001230123", "123001230123", "123001230123", "............"}, -1},
        {kTileY, {"...00123....", "...00123....", "...00123....", "...00123....", "...00123...."}, 0},
        {kTileBoth, {"123001230123", "123001230123", "123001230123", "123001230123", "123001230123"}, 0},
        {7, {"............", "............", "............", "............", "............"}, -1},
    };
    RGBABlock src(4, 3, false);
    Coordinates(src);
    for (auto const& c : cases) {
        RGBABlock dst(12, 9, true);
        cPerspectiveWrappingPixelTile(&src, &dst, {4, 3}, {8, 3}, {8, 6}, {4, 6}, false, nField::kFrame,
                                      kBlendingCopy, 256, c.mode);
        int const rows[] = {0, 2, 3, 5, 6};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Row(dst, rows[i]), c.rows[i]) << "mode " << c.mode << " row " << rows[i];
        Pixel const p = dst.pixels[6 * 12 + 5];
        EXPECT_EQ(p == 0 ? -1 : int(nPixel::Green(p)), c.rowOf6) << c.mode;
    }
}

// The trapezoid's horizon is the line y = 125: every row above it is filled,
// none below it is touched, with either sampling. The mip-map table is
// released when the warp is done.
TEST(PerspectiveTile, FillsUpToTheHorizonAndReleasesThePyramid)
{
    RGBABlock src(100, 50, false);
    Coordinates(src);
    for (bool smooth : {false, true}) {
        RGBABlock dst(100, 200, false);
        dst.Fill(kMarker);
        cPerspectiveWrappingPixelTile(&src, &dst, {0, 0}, {100, 0}, {80, 50}, {20, 50}, smooth, nField::kFrame,
                                      kBlendingCopy, 256, kTileBoth);
        int firstUntouched = -1;
        for (int y = 0; y < 200 && firstUntouched < 0; ++y)
            for (int x = 0; x < 100; ++x)
                if (dst.pixels[y * 100 + x] == kMarker) {
                    firstUntouched = y;
                    break;
                }
        EXPECT_EQ(firstUntouched, 125) << smooth;
        for (int y = 125; y < 200; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(dst.pixels[y * 100 + x], kMarker) << smooth;
        // Near the top the source is at its own scale: pixel (50, 0) reads it.
        EXPECT_EQ(nPixel::Red(dst.pixels[50]), 50u) << smooth;
        // Detached, so that a table never freed fails the test instead of hanging it.
        auto built = std::make_shared<std::promise<int>>();
        std::future<int> other = built->get_future();
        RGBABlock const* source = &src;
        std::thread([source, built] {
            int const ok = InitMapping(source);
            FreeMapping();
            built->set_value(ok);
        }).detach();
        ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready) << smooth;
        EXPECT_EQ(other.get(), 1);
    }
}

TEST(PerspectiveTile, CornersThatAreNotConvexDrawNothing)
{
    RGBABlock src(4, 4, false);
    Coordinates(src);
    RGBABlock dst(8, 8, false);
    dst.Fill(kMarker);
    ByteBlock bytes(4, 4, false);
    ByteBlock byteDst(8, 8, false);
    byteblock_clear(&bytes, 9);
    byteblock_clear(&byteDst, 1);
    cPoint2D const bowTie[4] = {{0, 0}, {8, 8}, {8, 0}, {0, 8}};
    for (bool smooth : {false, true}) {
        cPerspectiveWrappingPixelTile(&src, &dst, bowTie[0], bowTie[1], bowTie[2], bowTie[3], smooth,
                                      nField::kFrame, kBlendingCopy, 256, kTileBoth);
        cPerspectiveWrappingByteTile(&bytes, &byteDst, bowTie[0], bowTie[1], bowTie[2], bowTie[3], smooth,
                                     nField::kFrame);
    }
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(dst.pixels[i], kMarker);
        ASSERT_EQ(byteDst.samples[i], 1);
    }
}

// Samples overwrite the page, repeated both ways over every row of the field.
TEST(PerspectiveTile, BytesRepeatAndOverwrite)
{
    ByteBlock src(3, 2, false);
    for (int i = 0; i < 6; ++i)
        src.samples[i] = std::uint8_t(i + 1);
    struct Case {
        bool smooth;
        nField::eFieldPosition field;
    } const cases[] = {{false, nField::kFrame}, {true, nField::kFrame}, {false, nField::kOddField}};
    for (auto const& c : cases) {
        ByteBlock dst(9, 4, false);
        byteblock_clear(&dst, 99);
        cPerspectiveWrappingByteTile(&src, &dst, {0, 0}, {3, 0}, {3, 2}, {0, 2}, c.smooth, c.field);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                bool const drawn = c.field == nField::kFrame || (y & 1);
                int const want = drawn ? src.samples[(y % 2) * 3 + x % 3] : 99;
                ASSERT_EQ(dst.samples[y * 9 + x], want) << c.smooth << " " << x << "," << y;
            }
    }
}

} // namespace nTileTest
