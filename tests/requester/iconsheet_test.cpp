/*
 * Checks the icon sheet's alpha, index and palette tables, and HCopyBlock8Trans, which blends a
 * rectangle of the sheet into an RGBABlock. The tables are held against a fresh drawing and
 * against the icons' rectangles. Over works out the expected blend from those same tables for the
 * blend test, while the clipping test takes an unclipped copy as its reference.
 */
#include "raster/rgbablock.h"
#include "requester/iconart.h"
#include "requester/iconsheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// What the blend of sheet pixel (sx, sy) over the pixel old gives.
Pixel Over(int sx, int sy, Pixel old)
{
    // Both tables hold one byte per sheet pixel, row after row; the index picks a palette entry of
    // three bytes.
    const unsigned a = IconSheetAlpha()[sy * kIconSheetWidth + sx];
    const unsigned char* c = IconSheetPalette() + 3 * IconSheetIndex()[sy * kIconSheetWidth + sx];
    if (a == 0)
        return old;
    if (a == 255)
        return nPixel::Make(255, c[0], c[1], c[2]);
    // The old pixel is already multiplied by its alpha and the sheet colour is not, so only the
    // latter gets the factor a. With a = 128 over kUnder, k is 127: alpha is (128 * 255 + 127 *
    // 128) / 255 = 191, and a sheet red of 200 gives (100 * 127 + 200 * 128) / 255 = 150.
    const unsigned k = 255 - a;
    return nPixel::Make((a * 255 + k * nPixel::Alpha(old)) / 255, (nPixel::Red(old) * k + c[0] * a) / 255,
                        (nPixel::Green(old) * k + c[1] * a) / 255, (nPixel::Blue(old) * k + c[2] * a) / 255);
}

// The three colours differ, so swapped channels would show, and none exceeds the alpha.
constexpr Pixel kUnder = nPixel::Make(128, 100, 60, 20); // half transparent

} // namespace

TEST(IconSheet, ToolkitMarksAtTheirPlaces)
{
    struct Case {
        MenuImage const* icon;
        int x, y, w, h;
    } cases[] = {
        {&ImageCheck, 28, 360, 11, 8},  {&ImagePopRight, 96, 335, 6, 11}, {&ImagePopUp, 117, 384, 9, 5},
        {&ImageSLIDE, 118, 361, 7, 7},  {&ImageMiniSlider, 6, 361, 10, 7}, {&ImageMaximize, 51, 360, 9, 10},
        {&ImageUnLock, 1, 1, 21, 21},   {&ImagePlay, 1 + 22 * 0, 23, 21, 21},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.icon->x, c.x);
        EXPECT_EQ(c.icon->y, c.y);
        EXPECT_EQ(c.icon->width, c.w);
        EXPECT_EQ(c.icon->height, c.h);
        EXPECT_EQ(c.icon->dx, 0);
        EXPECT_EQ(c.icon->dy, 0);
    }
}

// The tables built into the program are what the artwork draws now, byte for byte.
TEST(IconSheet, BuiltTablesAreTheDrawnArtwork)
{
    constexpr int n = kIconSheetWidth * kIconSheetHeight;
    // Filled with 7 so that an entry DrawIconSheet leaves unwritten shows as a mismatch wherever
    // the built table holds another value.
    std::vector<unsigned char> index(n, 7), alpha(n, 7), palette(256 * 3, 7);
    DrawIconSheet(index.data(), alpha.data(), palette.data());
    EXPECT_TRUE(std::equal(index.begin(), index.end(), IconSheetIndex()));
    EXPECT_TRUE(std::equal(alpha.begin(), alpha.end(), IconSheetAlpha()));
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), IconSheetPalette()));
    // Two equally blank sheets would pass the comparisons above, so more than a twentieth must be
    // opaque.
    EXPECT_GT(std::count(alpha.begin(), alpha.end(), 255), n / 20);
}

TEST(IconSheet, EveryIconHasItsOwnDrawnRectangle)
{
    MenuImage* const* list = MenuImageList();
    std::vector<int> owner(kIconSheetWidth * kIconSheetHeight, -1);
    for (int i = 0; i < kMenuImageCount; ++i) {
        MenuImage const& m = *list[i];
        // A failure here ends the test, since a rectangle outside the sheet would index owner out
        // of bounds.
        ASSERT_GE(m.x, 0);
        ASSERT_GE(m.y, 0);
        ASSERT_LE(m.x + m.width, kIconSheetWidth) << i;
        ASSERT_LE(m.y + m.height, kIconSheetHeight) << i;
        if (m.width == 21) {
            EXPECT_EQ((m.x - 1) % 22, 0) << i; // on the tool grid
        }
        int opaque = 0;
        for (int y = m.y; y < m.y + m.height; ++y)
            for (int x = m.x; x < m.x + m.width; ++x) {
                EXPECT_EQ(owner[y * kIconSheetWidth + x], -1) << "icons " << i << " and overlap";
                owner[y * kIconSheetWidth + x] = i;
                opaque += IconSheetAlpha()[y * kIconSheetWidth + x] == 255;
            }
        EXPECT_GT(opaque, 0) << "icon " << i << " is empty";
    }
    // Nothing is drawn outside the icons.
    for (int p = 0; p < kIconSheetWidth * kIconSheetHeight; ++p)
        if (owner[p] < 0) {
            ASSERT_EQ(IconSheetAlpha()[p], 0) << p % kIconSheetWidth << "," << p / kIconSheetWidth;
        }
}

TEST(IconSheet, BlendFollowsTheAlphaTable)
{
    MenuImage const& m = ImageLoop; // has opaque, soft and empty pixels
    RGBABlock block(30, 30, false);
    block.Fill(kUnder);
    HCopyBlock8Trans(m.x, m.y, &block, 4, 5, m.width, m.height);
    int soft = 0, empty = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 4 && x < 4 + m.width && y >= 5 && y < 5 + m.height;
            // The icon's top left corner lies at block pixel (4, 5), so taking off 4 and 5 leads
            // back to the sheet.
            const Pixel want = inside ? Over(m.x + x - 4, m.y + y - 5, kUnder) : kUnder;
            ASSERT_EQ(block.pixels[y * 30 + x], want) << x << "," << y;
            if (inside) {
                const unsigned a = IconSheetAlpha()[(m.y + y - 5) * kIconSheetWidth + m.x + x - 4];
                soft += a > 0 && a < 255;
                empty += a == 0;
            }
        }
    EXPECT_GT(soft, 0);
    EXPECT_GT(empty, 0); // transparent icon pixels left the block's pixel, alpha included
}

TEST(IconSheet, ClippedAtTheBlockEdges)
{
    MenuImage const& m = ImagePlay;
    RGBABlock full(21, 21, true), part(12, 10, true);
    HCopyBlock8Trans(m.x, m.y, &full, 0, 0, 21, 21);
    // Past the right and bottom edges: the visible part only.
    HCopyBlock8Trans(m.x, m.y, &part, 3, 2, 21, 21);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            // The icon starts at (3, 2), which leaves 9 columns and 8 rows of it visible.
            const Pixel want = x >= 3 && y >= 2 ? full.pixels[(y - 2) * 21 + x - 3] : 0;
            ASSERT_EQ(part.pixels[y * 12 + x], want) << x << "," << y;
        }
    // Past the left and top edges: the icon's right and bottom part shows.
    RGBABlock left(21, 21, true);
    HCopyBlock8Trans(m.x, m.y, &left, -5, -7, 21, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            // Block pixel (0, 0) shows icon pixel (5, 7), so 21 - 5 = 16 columns and 21 - 7 = 14
            // rows remain.
            const Pixel want = x < 16 && y < 14 ? full.pixels[(y + 7) * 21 + x + 5] : 0;
            ASSERT_EQ(left.pixels[y * 21 + x], want) << x << "," << y;
        }
    // Nothing for an empty size or a place wholly outside.
    RGBABlock none(8, 8, true);
    HCopyBlock8Trans(m.x, m.y, &none, 0, 0, 0, 21);
    HCopyBlock8Trans(m.x, m.y, &none, 0, 0, 21, 0);
    // These two just miss the block: one starts at column 8, the other ends at column -1.
    HCopyBlock8Trans(m.x, m.y, &none, 8, 0, 21, 21);
    HCopyBlock8Trans(m.x, m.y, &none, -21, 0, 21, 21);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(none.pixels[i], 0u);
}
