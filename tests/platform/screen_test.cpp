/*
 * Drives the screen layer on a headless display: opening and resizing, window placement over
 * several monitors, cursors, change tracking, drawing and the PNG export. Drawing tests open a
 * screen, shrink it to a small known size and read pixels back with HGetPixelScreen. An untouched
 * pixel reads 0xff, while a position outside the screen reads 0, so the two can be told apart.
 * Drawing also records changed rectangles, which HScreenFlush empties; tests flush first when they
 * want to see the effect of a single call.
 */
#include "headlessfixture.h"

#include "platform/cursors.h"
#include "platform/dirtyrects.h"
#include "platform/screendraw.h"
#include "platform/screenlist.h"
#include "platform/screenshot.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using ScreenTest = HeadlessTest;

// Rows are packed from the top, three bytes to a pixel. A width of 0 means that reading failed.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Reads an 8-bit RGB PNG back; width 0 when it cannot.
Image ReadPNG(std::string const& path)
{
    Image image;
    png_image png;
    // libpng's simplified interface wants the structure zeroed and the version set before the
    // first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    // The format has to be chosen before the buffer is sized, because PNG_IMAGE_SIZE depends on
    // it.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> data(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, data.data(), 0, nullptr))
        return image;
    // Sizes are filled in after the last step that can fail, so a half-read picture still reports
    // width 0.
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb = std::move(data);
    return image;
}

Pixel Grey(unsigned v)
{
    return nPixel::Make(255, v, v, v);
}

// A block whose pixel (x, y) is opaque with red x and green y.
RGBABlock* Ramp(int w, int h)
{
    // The constant blue of 7 and full alpha tell a copied pixel (0, 0) from untouched black. The
    // caller frees the block.
    RGBABlock* b = AllocBlock(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[y * w + x] = nPixel::Make(255, x & 255, y & 255, 7);
    return b;
}

TEST_F(ScreenTest, HeadlessScreenOpensAndTakesTheWholeMemoryScreen)
{
    HScreen* screen = HOpenScreen(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(HMainScreen(), screen);
    EXPECT_EQ(screen->width, 344);
    EXPECT_EQ(screen->height, 362);
    EXPECT_EQ(screen->desktopWidth, kHeadlessWidth);
    EXPECT_EQ(screen->desktopHeight, kHeadlessHeight);
    EXPECT_EQ(screen->mainWidth, kHeadlessWidth);
    EXPECT_EQ(screen->bubbles, 1);
    EXPECT_EQ(screen->rectPreview, &RectPrev);
    ASSERT_NE(HScreenBackBuffer(), nullptr);
    EXPECT_EQ(HScreenBackBuffer()->width, 344);

    // Loading the preferences clears this flag here and instead gives the screen the full headless
    // size, with the back buffer following.
    screen->fullScreen = 1;
    MacOSXLoadPrefs();
    EXPECT_EQ(screen->fullScreen, 0);
    EXPECT_EQ(screen->width, kHeadlessWidth);
    EXPECT_EQ(screen->height, kHeadlessHeight);
    EXPECT_EQ(HScreenBackBuffer()->width, kHeadlessWidth);
    EXPECT_EQ(HScreenBackBuffer()->height, kHeadlessHeight);

    HResizeScreen(screen, 640, 480);
    EXPECT_EQ(screen->width, 640);
    EXPECT_EQ(HScreenBackBuffer()->height, 480);
    EXPECT_EQ(HGetContentRect().right - HGetContentRect().left, 640);

    // Closing also resets the main screen and the back buffer, so pointers taken earlier must not
    // be used after it.
    HCloseScreen(screen);
    EXPECT_EQ(HMainScreen(), nullptr);
    EXPECT_EQ(HScreenBackBuffer(), nullptr);
}

TEST_F(ScreenTest, StoredWindowRectangleIsHeldToItsMonitorsUsableAreaElseTheUsableAreaIsFilled)
{
    cScreenList monitors{cScreenList::tEmpty{}};
    // A desktop panel takes the first monitor's bottom 40 lines.
    monitors.Add(0, 0, 1920, 1080, 0, 0, 1920, 1040);
    // The short form of Add takes the whole monitor as usable.
    monitors.Add(1920, 0, 1280, 1024);
    // Frame widths in the order top, left, bottom, right, as the filled rectangle below shows:
    // 1040 - 5 = 1035 and 1920 - 1 = 1919.
    HWindowFrame const frame{20, 1, 5, 1};
    HContentRect const fill{20, 1, 1035, 1919}; // the usable area less the frame
    struct Case {
        // The text gives left, top, right, bottom, unlike the expected rectangle. Size is kept
        // where it fits: "100 100 2500 1050" is 950 high, so its bottom moves to 1035 and its top
        // to 85, while its width of 2400 is cut to the usable 1 to 1919.
        char const* stored;
        bool kept;
        HContentRect expected; // top, left, bottom, right
    } const cases[] = {
        {"3 50 1916 1076", true, {20, 3, 1035, 1916}},       // bottom rows under the panel
        {"2 40 1920 1095", true, {20, 1, 1035, 1919}},       // grown by the frame
        {"100 100 600 500", true, {100, 100, 500, 600}},     // kept as it was
        {"100 100 2500 900", true, {100, 1, 900, 1919}},     // wider than its monitor
        {"100 100 2500 1050", true, {85, 1, 1035, 1919}},
        {"-40 100 800 600", true, {100, 1, 600, 841}},       // top-left off every monitor
        {"2000 100 2600 500", true, {100, 2000, 500, 2600}}, // on the second monitor
        {"1900 -50 4000 2000", true, {20, 1921, 1019, 3199}},
        {"500 500 400 600", false, fill},                    // right left of left
        {"1 2 3", false, fill},
        {"garbage", false, fill},
        {"", false, fill},
        {nullptr, false, fill},
        {"99999999999 0 5 5", false, fill},
        {"-2147483648 -2147483648 2147483647 2147483647", true, fill},
    };
    for (auto const& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it unset fails the
        // test.
        bool kept = !c.kept;
        HContentRect r = ChooseWindowRect(monitors, c.stored, frame, &kept);
        char const* name = c.stored ? c.stored : "(none)";
        EXPECT_EQ(kept, c.kept) << name;
        EXPECT_EQ(r.left, c.expected.left) << name;
        EXPECT_EQ(r.top, c.expected.top) << name;
        EXPECT_EQ(r.right, c.expected.right) << name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << name;
    }
    // Without a frame (no window manager) the content takes the usable area.
    HContentRect bare = ChooseWindowRect(monitors, "", HWindowFrame{});
    EXPECT_EQ(bare.bottom, 1040);
    EXPECT_EQ(bare.right, 1920);
}

TEST_F(ScreenTest, MonitorBoundingBoxAndBestPosition)
{
    cScreenList none{cScreenList::tEmpty{}};
    // An empty list gives a negative width rather than 0; code that uses the box must allow for
    // that.
    EXPECT_EQ(none.BBoxWidth(), -2000000);
    cScreenList monitors{cScreenList::tEmpty{}};
    monitors.Add(0, 0, 1000, 800);
    monitors.Add(1000, -100, 1000, 1000);
    // The box spans x from 0 to 2000 and y from -100 to 900.
    EXPECT_EQ(monitors.BBoxWidth(), 2000);
    EXPECT_EQ(monitors.BBoxHeight(), 1000);

    // A window across both monitors: a panel keeps to the part on its monitor.
    HScreen* screen = HOpenScreen(nullptr);
    SDL_Window* window = nullptr;
    MacOSXCreateWindow(&window, 500, 100, 1000, 600, true);
    int ox, oy, ow, oh;
    // Points are relative to the window at (500, 100): (600, 50) is (1100, 150) on the desktop, on
    // the second monitor. That monitor starts at 1000, so its share of the window begins at 1000 -
    // 500 = 500 and is 500 wide.
    EXPECT_TRUE(monitors.FindBestScreenPos(600, 50, &ox, &oy, &ow, &oh));
    EXPECT_EQ(ox, 500);
    EXPECT_EQ(oy, 0);
    EXPECT_EQ(ow, 500);
    EXPECT_EQ(oh, 600);
    EXPECT_TRUE(monitors.FindBestScreenPos(10, 10, &ox, &oy, &ow, &oh));
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(ow, 500);
    // A point on no monitor: the first monitor relative to the window.
    EXPECT_FALSE(monitors.FindBestScreenPos(10, 750, &ox, &oy, &ow, &oh));
    EXPECT_EQ(ox, -500);
    EXPECT_EQ(oy, -100);
    EXPECT_EQ(ow, 1000);
    EXPECT_EQ(oh, 800);

    // Outside the screen record: the whole content area.
    EXPECT_FALSE(FindBestScreenPos(-1, 5, &ox, &oy, &ow, &oh));
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(ow, screen->width);
    EXPECT_EQ(oh, screen->height);
    // A row equal to the height is already outside.
    EXPECT_FALSE(FindBestScreenPos(5, screen->height, &ox, &oy, &ow, &oh));
}

TEST_F(ScreenTest, CursorPatternsAndShapes)
{
    for (int shape = 0; shape < kCursorCount; ++shape) {
        char const* const* rows = CursorPattern(shape);
        ASSERT_NE(rows, nullptr);
        for (int r = 0; r < 16; ++r) {
            ASSERT_EQ(std::strlen(rows[r]), 16u) << shape << " " << r;
            EXPECT_EQ(std::strspn(rows[r], "#.x "), 16u) << shape << " " << r;
        }
    }
    // 16 rows of two bytes, leftmost pixel in the highest bit, so row 3 starts at byte 6.
    unsigned char image[32], mask[32];
    CursorBits(0, image, mask);
    // Arrow row 3 is " #.#": black, white, black from column 1.
    EXPECT_EQ(image[6], 0x50);
    EXPECT_EQ(mask[6], 0x70);
    // Shape 5 has an empty mask and so shows no pixel.
    CursorBits(5, image, mask);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(mask[i], 0);
    int row, column;
    CursorHotSpot(13, &row, &column);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 5);

    HOpenScreen(nullptr);
    XChangeCursor(7);
    EXPECT_EQ(XCurrentCursor(), 7);
    // Numbers outside the known shapes are ignored and the cursor stays at 7.
    XChangeCursor(16);
    XChangeCursor(-1);
    EXPECT_EQ(XCurrentCursor(), 7);
}

TEST_F(ScreenTest, DirtyRectanglesMergeAndStayInside)
{
    cDirtyRects d;
    d.SetBounds(100, 50);
    d.Add(-10, -10, 5, 5);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d[0].x0, 0);
    EXPECT_EQ(d[0].y1, 5);
    d.Add(200, 0, 300, 10); // outside
    d.Add(10, 10, 10, 20);  // empty
    EXPECT_EQ(d.Count(), 1);
    d.Add(50, 20, 60, 30);
    EXPECT_EQ(d.Count(), 2);
    // A rectangle joining both merges all three.
    d.Add(4, 4, 51, 21);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d[0].x0, 0);
    EXPECT_EQ(d[0].y0, 0);
    EXPECT_EQ(d[0].x1, 60);
    EXPECT_EQ(d[0].y1, 30);

    // Past the limit everything becomes one bounding rectangle.
    d.Clear();
    // One rectangle more than the limit. Gaps of 4 pixels keep neighbours from merging by overlap,
    // so the limit alone joins them. The last right edge must stay within the bounds of 100, or
    // clipping would change the expected value.
    for (int i = 0; i <= cDirtyRects::kMaxRects; ++i)
        d.Add(i * 6, 0, i * 6 + 2, 2);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d[0].x1, cDirtyRects::kMaxRects * 6 + 2);
}

TEST_F(ScreenTest, BlockCopiesAreClippedToTheWindow)
{
    HScreen* screen = HOpenScreen(nullptr);
    HResizeScreen(screen, 64, 48);
    // Drops the changes recorded by opening and resizing, so the count below belongs to the copy.
    HScreenFlush();
    EXPECT_TRUE(HScreenPendingChanges().Empty());
    RGBABlock* ramp = Ramp(40, 40);

    // Partly left of and above the window.
    HClipBlockScreen(ramp, 0, 0, screen, -5, -3, 20, 10);
    // With the target at (-5, -3), source pixel (5, 3) lands on (0, 0). The visible part ends at
    // -5 + 20 = 15 and -3 + 10 = 7, which is also what the change record holds.
    EXPECT_EQ(HGetPixelScreen(screen, 0, 0), ramp->pixels[3 * 40 + 5]);
    EXPECT_EQ(HGetPixelScreen(screen, 14, 6), ramp->pixels[9 * 40 + 19]);
    EXPECT_EQ(HGetPixelScreen(screen, 15, 0), 0xffu); // untouched, read back opaque
    EXPECT_EQ(HGetPixelScreen(screen, 0, 7), 0xffu);
    ASSERT_EQ(HScreenPendingChanges().Count(), 1);
    EXPECT_EQ(HScreenPendingChanges()[0].x1, 15);
    EXPECT_EQ(HScreenPendingChanges()[0].y1, 7);

    // Partly right of and below it; wholly outside draws nothing.
    HClipBlockScreen(ramp, 0, 0, screen, 60, 45, 10, 10);
    EXPECT_EQ(HGetPixelScreen(screen, 63, 47), ramp->pixels[2 * 40 + 3]);
    HScreenFlush();
    // These two touch the window's edges from outside: one starts at 64, the other ends at -10 +
    // 10 = 0.
    HClipBlockScreen(ramp, 0, 0, screen, 64, 0, 10, 10);
    HClipBlockScreen(ramp, 0, 0, screen, -10, 0, 10, 10);
    EXPECT_TRUE(HScreenPendingChanges().Empty());

    EXPECT_EQ(HGetPixelScreen(screen, -1, 0), 0u);
    EXPECT_EQ(HGetPixelScreen(screen, 64, 0), 0u);
    rgbablock_free(ramp);
}

TEST_F(ScreenTest, StretchedCopies)
{
    HScreen* screen = HOpenScreen(nullptr);
    HResizeScreen(screen, 64, 48);
    RGBABlock* ramp = Ramp(40, 40);

    // A 1-pixel-wide target takes the last column of the span.
    HStretchBlockScreen(ramp, 10, 5, 8, 4, screen, 2, 2, 1, 4);
    // The span covers source columns 10 to 17, so the red is 10 + 8 - 1 = 17. Rows stay one to
    // one, from 5 to 8.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, 2, 2 + j)), 17u);
    EXPECT_EQ(nPixel::Green(HGetPixelScreen(screen, 2, 2)), 5u);
    EXPECT_EQ(nPixel::Green(HGetPixelScreen(screen, 2, 5)), 8u);

    // Doubling: each source pixel twice, the last target column on the last source column.
    HStretchBlockScreen(ramp, 0, 0, 4, 2, screen, 10, 10, 8, 4);
    unsigned const reds[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, 10 + i, 10)), reds[i]) << i;
    EXPECT_EQ(nPixel::Green(HGetPixelScreen(screen, 10, 13)), 1u);

    // Partly outside: only the inside is written.
    HScreenFlush();
    // The size is unchanged, so this is a plain shift: column 0 shows source column 10, row 47
    // source row 7. The recorded change stops at 48, not at 60.
    HStretchBlockScreen(ramp, 0, 0, 20, 20, screen, -10, 40, 20, 20);
    EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, 0, 40)), 10u);
    EXPECT_EQ(nPixel::Green(HGetPixelScreen(screen, 9, 47)), 7u);
    ASSERT_EQ(HScreenPendingChanges().Count(), 1);
    EXPECT_EQ(HScreenPendingChanges()[0].x0, 0);
    EXPECT_EQ(HScreenPendingChanges()[0].y1, 48);
    rgbablock_free(ramp);
}

TEST_F(ScreenTest, FillsLinesAndOutlines)
{
    HScreen* screen = HOpenScreen(nullptr);
    HResizeScreen(screen, 32, 32);
    screen->fillColour = nPixel::Make(0, 10, 20, 30); // drawn opaque
    // The corners may come in either order and both belong to the rectangle. The result is 0 when
    // something was drawn and 1 when it lies wholly outside.
    EXPECT_EQ(HRectFill(screen, 8, 9, 3, 4), 0);
    EXPECT_EQ(HGetPixelScreen(screen, 3, 4), nPixel::Make(255, 10, 20, 30));
    EXPECT_EQ(HGetPixelScreen(screen, 8, 9), nPixel::Make(255, 10, 20, 30));
    EXPECT_EQ(HGetPixelScreen(screen, 9, 9), 0xffu);
    EXPECT_EQ(HGetPixelScreen(screen, 2, 4), 0xffu);
    EXPECT_EQ(HRectFill(screen, 40, 0, 50, 5), 1);
    EXPECT_EQ(HRectFill(screen, -9, -9, -1, 5), 1);
    // Ends at (0, 0) inclusive, so one pixel is on the screen and the result is 0.
    EXPECT_EQ(HRectFill(screen, -9, -9, 0, 0), 0);

    // Both end points are drawn, and along this diagonal x + y stays 31.
    EXPECT_EQ(HDrawLine(screen, 0, 31, 31, 0, Grey(200)), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(HGetPixelScreen(screen, i, 31 - i), Grey(200)) << i;
    HDrawLine(screen, -100, 20, 100, 20, Grey(90));
    EXPECT_EQ(HGetPixelScreen(screen, 0, 20), Grey(90));
    EXPECT_EQ(HGetPixelScreen(screen, 31, 20), Grey(90));

    // Takes no screen argument, yet the outline appears on the open one. Its far corner is
    // inclusive and the inside is left alone.
    RectPrev(20, 2, 25, 6);
    Pixel const white = Grey(255);
    EXPECT_EQ(HGetPixelScreen(screen, 20, 2), white);
    EXPECT_EQ(HGetPixelScreen(screen, 25, 6), white);
    EXPECT_EQ(HGetPixelScreen(screen, 22, 6), white);
    EXPECT_EQ(HGetPixelScreen(screen, 22, 4), 0xffu);
}

TEST_F(ScreenTest, ScreenWrittenToPNGShowsWhatAPersonSees)
{
    TempFolder folder;
    std::string const path = folder / "screen.png";
    EXPECT_FALSE(HSaveScreenPNG(path.c_str())); // no screen yet

    HScreen* screen = HOpenScreen(nullptr);
    HResizeScreen(screen, 20, 10);
    RGBABlock* block = AllocBlock(4, 2);
    block->pixels[0] = nPixel::Make(255, 255, 0, 0);
    block->pixels[1] = nPixel::Make(255, 0, 255, 0);
    block->pixels[2] = nPixel::Make(255, 0, 0, 255);
    block->pixels[3] = nPixel::Make(128, 100, 50, 25); // half transparent, premultiplied
    block->pixels[4] = nPixel::Make(0, 0, 0, 0);
    // Placed in the bottom right corner, the block covers columns 16 to 19 and rows 8 and 9.
    HClipBlockScreen(block, 0, 0, screen, 16, 8, 4, 2);
    rgbablock_free(block);

    // An existing file must be replaced by the new picture.
    folder.WriteFile("screen.png", "old");
    ASSERT_TRUE(HSaveScreenPNG(path.c_str()));
    Image image = ReadPNG(path);
    ASSERT_EQ(image.width, 20);
    ASSERT_EQ(image.height, 10);
    auto at = [&](int x, int y, int c) { return int(image.rgb[(y * 20 + x) * 3 + c]); };
    EXPECT_EQ(at(16, 8, 0), 255);
    EXPECT_EQ(at(16, 8, 1), 0);
    EXPECT_EQ(at(17, 8, 1), 255);
    EXPECT_EQ(at(18, 8, 2), 255);
    // Premultiplied values are written as they stand, as if over black. Dividing by alpha would
    // give about 100 × 255 / 128 = 199 instead.
    EXPECT_EQ(at(19, 8, 0), 100);
    EXPECT_EQ(at(19, 8, 1), 50);
    EXPECT_EQ(at(19, 8, 2), 25);
    EXPECT_EQ(at(16, 9, 0), 0);
    EXPECT_EQ(at(0, 0, 0), 0);

    // A file that cannot be written leaves nothing behind.
    EXPECT_FALSE(HSaveScreenPNG((folder / "missing/screen.png").c_str()));
    // An empty path is refused as well.
    EXPECT_FALSE(HSaveScreenPNG(""));
}

} // namespace
