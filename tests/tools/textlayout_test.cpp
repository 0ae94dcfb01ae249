/*
 * Checks the font list and the measuring and drawing of glyphs against the DejaVu fonts, whose
 * names and shapes are known in advance. The list test stands alone; the others start from the
 * fixture's tool, which already has DejaVu Sans chosen. They write settings straight into the
 * tool's record and then rebuild its matrix with cgTextMatrix before they measure or draw;
 * tracking alone is changed without that step. Measurements are compared with one another or with
 * exact ratios, not with stored pixel sizes, and drawing is read back from the stroke mask.
 */
#include "textfixture.h"

#include "platform/cgfont.h"
#include "tools/custombrush/glyphlayout.h"

#include <cmath>
#include <strings.h>

#include <algorithm>
#include <cstring>

// An empty list would let the loop pass without checking a name, hence the ASSERT on the count
// first. The indices just outside the list, -1 and count, must both answer null.
TEST(FontList, HoldsTheBundledFontsWithoutScriptsOrStyles)
{
    SortFontList();
    int const count = FontListCount();
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        char const* name = TextTool_EnumFontList(i);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::strncmp(name, "DejaVu", 6), 0) << name;
        EXPECT_EQ(TextTool_EnumScript(i, 0), nullptr);
        EXPECT_EQ(TextTool_EnumStyle(i, 0), nullptr);
        EXPECT_EQ(TextTool_DefaultScript(i), 0u);
        EXPECT_EQ(TextTool_DefaultStyle(i), 0u);
        if (i > 0) {
            // The order is tested with strcasecmp, so names that differ in letter case alone may
            // stand in either order.
            EXPECT_LE(strcasecmp(TextTool_EnumFontList(i - 1), name), 0) << "sorted by name";
        }
    }
    EXPECT_EQ(TextTool_EnumFontList(count), nullptr);
    EXPECT_EQ(TextTool_EnumFontList(-1), nullptr);
}

TEST_F(TextToolTest, FontIdLookupIsExactCaseWhileSettingTheFontIgnoresCase)
{
    EXPECT_GT(FindFontIDFromFontName("DejaVu Serif"), 0);
    // -1 means not found; the same name in lower case is accepted by TextTool_SetFontName below,
    // which then holds the list's own spelling.
    EXPECT_EQ(FindFontIDFromFontName("dejavu serif"), -1);
    EXPECT_EQ(FindFontIDFromFontName("No Such Font"), -1);

    EXPECT_EQ(TextTool_SetFontName(&mCtx, "dejavu serif"), 1);
    ASSERT_NE(mText->FontEntry, nullptr);
    EXPECT_STREQ(mText->FontEntry->Name, "DejaVu Serif");
    EXPECT_EQ(mText->FontEntry->FontID, FindFontIDFromFontName("DejaVu Serif"));

    // A failed choice answers 0 and leaves the font chosen before in place.
    EXPECT_EQ(TextTool_SetFontName(&mCtx, "No Such Font"), 0);
    EXPECT_STREQ(mText->FontEntry->Name, "DejaVu Serif");

    // Another tool in the context is never written as a text tool.
    NewTool other{};
    FillDefaultTool(&other);
    // The record is still read through mText afterwards, since the context no longer leads to it.
    mCtx.Tool = &other;
    EXPECT_EQ(TextTool_SetFontName(&mCtx, "DejaVu Sans"), 0);
    EXPECT_STREQ(mText->FontEntry->Name, "DejaVu Serif");
}

// Sets four quarter turns and divides the advance by its length, so the check does not depend on
// the glyph's width. With y growing downwards, 90 degrees gives (0, -1): positive angles turn
// counterclockwise on the screen.
TEST_F(TextToolTest, RotationTurnsTheAdvance)
{
    struct Case {
        double degrees;
        double ux, uy; // unit direction of the advance
    } const cases[] = {{0, 1, 0}, {90, 0, -1}, {180, -1, 0}, {-90, 0, 1}};
    for (Case const& c : cases) {
        mText->RotateOn = 1;
        mText->Rotate = c.degrees;
        TextToolResetFactors(mText);
        cgTextMatrix(mText);
        double dx, dy;
        double const len = cgCharSize(mText, 'H', &dx, &dy);
        // Guards the divisions below against a zero length.
        ASSERT_GT(len, 1.0) << c.degrees;
        EXPECT_NEAR(dx / len, c.ux, 1e-6) << c.degrees;
        EXPECT_NEAR(dy / len, c.uy, 1e-6) << c.degrees;
    }
}

TEST_F(TextToolTest, TrackingScalesStepsButNotBoxesAndSpacingFollowsTheMatrix)
{
    // The size enters the expected spacing further down: 10 percent of 40 is 4 for each character.
    mText->Size = 40;
    TextToolResetFactors(mText);
    cgTextMatrix(mText);
    cArray<int> const glyphs = TextGlyphs("AVA");
    int w0, h0;
    double bx, by, ax0, ay0;
    ASSERT_EQ(cgTextBox(mText, glyphs, &w0, &h0, &bx, &by, &ax0, &ay0), 1);
    double sx0, sy0;
    double const step = cgCharStep(mText, 'A', 'V', &sx0, &sy0);
    // A next code of 0 means there is no next character; with spacing off, the step is then zero.
    EXPECT_NEAR(cgCharStep(mText, 'A', 0, &sx0, &sy0), 0.0, 1e-12) << "nothing after the last";

    mText->TrackOn = 1;
    mText->Track = 50;
    double sx, sy;
    EXPECT_NEAR(cgCharStep(mText, 'A', 'V', &sx, &sy), step / 2, 1e-9);
    int w1, h1;
    double ax1, ay1;
    cgTextBox(mText, glyphs, &w1, &h1, &bx, &by, &ax1, &ay1);
    // At 50 percent the advance of the whole text halves too, while the height of its box stays.
    EXPECT_NEAR(ax1, ax0 / 2, 1e-9);
    EXPECT_EQ(h1, h0);
    // Tracking goes off again so that the length taken next is the plain one.
    mText->TrackOn = 0;

    // Spacing: the length grows by count x space x size / 100 whatever the
    // matrix; the step after the last character is the spacing through it.
    double const len0 = cgTextLen(mText, glyphs);
    mText->SpaceOn = 1;
    mText->Space = 10;
    mText->XScaleOn = 1;
    mText->XScale = 200;
    cgTextMatrix(mText);
    double const len1 = cgTextLen(mText, glyphs);
    // Doubling the width doubles the glyph part only: three characters x 10 x 40 / 100 adds 12 to
    // twice the old length.
    EXPECT_NEAR(len1 - len0 * 2, 3 * 10 * 40 / 100.0, 1e-6);
    // The step, unlike the length, takes the spacing through the matrix: 4 widened by 200 percent
    // is 8.
    EXPECT_NEAR(cgCharStep(mText, 'A', 0, &sx, &sy), 2 * 0.1 * 40, 1e-9);

    // Without a font nothing measures.
    CGFont* font = mText->GlyphFont;
    // The pointer is only set aside and goes back at the end, so the record still has its font
    // when TearDown deletes it.
    mText->GlyphFont = nullptr;
    int w, h;
    EXPECT_EQ(cgTextBox(mText, glyphs, &w, &h, &bx, &by, &ax1, &ay1), 0);
    EXPECT_EQ(cgTextLen(mText, glyphs), 0.0);
    EXPECT_EQ(cgCharSize(mText, 'A', &sx, &sy), 0.0);
    mText->GlyphFont = font;
}

TEST_F(TextToolTest, GlyphCoverageIsEvenOddAndSaturates)
{
    mText->Size = 80;
    TextToolResetFactors(mText);
    cgTextMatrix(mText);
    // Drawing adds to what the mask holds, so it has to start from zero.
    maskblock_clear(mMask, 0);
    ASSERT_TRUE(cgDrawGlyphMask(mText, mMask, 'O', 20, 90, 1.0));
    auto at = [&](int x, int y) { return mMask->samples[y * W + x]; };
    // The middle of the O is its hole; its left stroke is full.
    double l, t, ax, ay, w, h;
    mText->GlyphFont->SizeGlyph('O', 80, &l, &t, &ax, &ay, &w, &h);
    // SizeGlyph gives the box's offsets from the pen point, so the box begins at (20 - l, 90 - t),
    // and half its width and height lead to the middle of the O.
    int const cx = static_cast<int>(20 - l + w / 2), cy = static_cast<int>(90 - t + h / 2);
    EXPECT_EQ(at(cx, cy), 0);
    int stroke = 0;
    // The scan runs from the box's left edge to the hole along the middle row and keeps the
    // largest sample, so the exact column of the stroke need not be known.
    for (int x = static_cast<int>(20 - l); x < cx; ++x)
        stroke = std::max<int>(stroke, at(x, cy));
    EXPECT_EQ(stroke, 65535);
    // Coverage is added: drawn again, nothing goes past full.
    ASSERT_TRUE(cgDrawGlyphMask(mText, mMask, 'O', 20, 90, 1.0));
    EXPECT_EQ(at(cx, cy), 0);
    // A blank has no contour.
    EXPECT_FALSE(cgDrawGlyphMask(mText, mMask, ' ', 20, 90, 1.0));
}
