#include "blend/preserveclip.h"

#include <gtest/gtest.h>

#include "canvas.h"

TEST(PreserveClip, PerPixelCases)
{
    struct Case {
        int mode;
        Pixel undo, painted, expected;
    };
    const Case cases[] = {
        // transparency
        {1, 0, Px(255, 10, 20, 30), 0},                                 // undo transparent: cleared
        {1, Px(90, 1, 2, 3), Px(90, 80, 70, 60), Px(90, 80, 70, 60)},   // same alpha: kept
        {1, Px(255, 1, 2, 3), 0, Px(255, 1, 2, 3)},                     // erased: undo pixel back
        {1, Px(128, 0, 0, 0), Px(255, 255, 255, 255), Px(128, 127, 127, 127)},
        {1, Px(200, 100, 100, 100), Px(100, 50, 0, 10), Px(200, 100, 50, 60)}, // f = 128
        // channels
        {2, Px(255, 0, 0, 0), Px(255, 255, 255, 255), Px(255, 255, 0, 0)},     // red only
        {4, Px(255, 10, 20, 30), Px(255, 200, 200, 200), Px(255, 10, 200, 30)}, // green only
        {8, Px(255, 10, 20, 30), Px(255, 200, 200, 200), Px(255, 10, 20, 200)}, // blue only
        {2 | 4, Px(200, 0, 0, 100), Px(100, 50, 50, 50), Px(200, 50, 50, 100)}, // alpha raised
        {2 | 8, Px(255, 10, 20, 30), Px(255, 200, 200, 200), Px(255, 200, 20, 200)},
        {4 | 8, Px(128, 64, 10, 20), Px(255, 200, 100, 50), Px(255, 127, 100, 50)}, // 255*64/128
        // transparency then channel: alpha back to 128, red scaled, green and blue from undo
        {1 | 2, Px(128, 0, 64, 32), Px(255, 255, 255, 255), Px(128, 127, 64, 32)},
        {0, Px(255, 0, 0, 0), Px(255, 255, 255, 255), Px(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        Canvas cv(1, 1);
        cv.U(0, 0) = c.undo;
        cv.P(0, 0) = c.painted;
        ClipBlend16PreserveTrans(&cv.ctx, 0, 0, 1, 1, c.mode);
        EXPECT_EQ(cv.P(0, 0), c.expected) << "mode " << c.mode << " undo " << std::hex << c.undo << " painted "
                                           << c.painted;
    }
}

TEST(PreserveClip, FieldRowsAndClipping)
{
    const Pixel oldPx = Px(255, 1, 1, 1), newPx = Px(255, 9, 9, 9);
    struct Case {
        int mode, x, y, w, h;
        const char* rows; // expected page per row: 'o' restored, 'n' kept painted
    };
    const Case cases[] = {
        {16, 0, 1, 4, 3, "nnon"},     // rows 1..3: only row 2 is even
        {32, 0, 0, 4, 4, "nono"},
        {16 | 32, 0, 0, 4, 4, "onon"}, // even rows win
        {16, -2, -2, 10, 10, "onon"},
        {16, 5, 0, 4, 4, "nnnn"},      // wholly right of the image
        {16, 0, 4, 4, 4, "nnnn"},      // wholly below
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        Canvas cv(4, 4);
        cv.FillUndo(oldPx);
        cv.page.Fill(newPx);
        ClipBlend16PreserveTrans(&cv.ctx, c.x, c.y, c.w, c.h, c.mode);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(cv.P(x, y), c.rows[y] == 'o' ? oldPx : newPx) << k << ' ' << x << ',' << y;
    }
}

TEST(PreserveClip, PartlyOutsideRectangleIsClipped)
{
    Canvas cv(4, 4);
    cv.FillUndo(0);
    cv.page.Fill(Px(255, 9, 9, 9));
    ClipBlend16PreserveTrans(&cv.ctx, -1, 2, 3, 5, 1); // covers columns 0..1 of rows 2..3
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(cv.P(x, y), (x <= 1 && y >= 2) ? 0u : Px(255, 9, 9, 9)) << x << ',' << y;
}
