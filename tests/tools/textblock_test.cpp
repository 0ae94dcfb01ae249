/*
 * Renders short texts into pixel blocks with outline, border, smoothing, glow and opacity in turn,
 * and checks them mostly against a plain block of the same text. An effect with margin m moves the
 * letter by m in both directions, so pixel x, y of the plain block is looked up at x + m, y + m in
 * the other. Block owns what text_CreateBlock returns, and an empty one means that none was made.
 * The last tests draw through the tool context instead, into the mask and into the preview.
 */
#include "textfixture.h"

#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/textblock.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Opaque colours with a single channel each. Comparing for equality therefore finds only fully
// covered pixels, not the blended ones along an edge.
Pixel const kRed = nPixel::Make(255, 255, 0, 0);
Pixel const kBlue = nPixel::Make(255, 0, 0, 255);
Pixel const kGreen = nPixel::Make(255, 0, 255, 0);

// Blocks have to go back through rgbablock_free rather than delete; unique_ptr does not call this
// for null.
struct BlockDeleter {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockDeleter>;

} // namespace

// Starts with the effects switched off and gives text, border and glow a colour each, so a test
// can tell from a pixel which of them painted it.
class TextBlockTest : public TextToolTest {
protected:
    void SetUp() override
    {
        TextToolTest::SetUp();
        mText->Size = 40;
        mText->OutlineOn = mText->BorderOn = mText->SmoothOn = mText->GlowOn = mText->OpacityOn = 0;
        mText->BorderColor = kBlue;
        mText->GlowColor = kGreen;
        TextToolResetFactors(mText);
        cgTextMatrix(mText);
    }
    // "I" top-left: its stem is a solid run of full coverage.
    Block Make(char const* text = "I")
    {
        // The offsets are passed by pointer and may be changed by the call. Make starts them at
        // zero and drops what comes back.
        double fx = 0, fy = 0;
        Block b(text_CreateBlock(mText, kRed, TextGlyphs(text), &fx, &fy, kTextBlockTopLeft, 1.0));
        return b;
    }
    static Pixel At(RGBABlock const* b, int x, int y) { return b->pixels[y * b->width + x]; }
    static int Count(RGBABlock const* b, Pixel p)
    {
        int n = 0;
        for (int i = 0; i < b->width * b->height; ++i)
            n += b->pixels[i] == p;
        return n;
    }
};

TEST_F(TextBlockTest, PlainTextIsTheColourOnClear)
{
    Block plain = Make();
    ASSERT_TRUE(plain);
    EXPECT_GT(Count(plain.get(), kRed), 50);
    EXPECT_GT(Count(plain.get(), 0), 50);
    EXPECT_EQ(Count(plain.get(), kBlue), 0);
}

TEST_F(TextBlockTest, OutlineIsAHollowRingOfTheTextColourAndWinsOverTheBorder)
{
    Block plain = Make();
    mText->OutlineOn = 1;
    mText->Outline = 2;
    Block ring = Make();
    ASSERT_TRUE(plain && ring);
    // An outline of 2 adds 2 pixels on each side, hence 4 in width and height.
    EXPECT_EQ(ring->width, plain->width + 4);
    EXPECT_EQ(ring->height, plain->height + 4);
    // Every pixel fully inside the letter is transparent in the ring.
    int inside = 0;
    for (int y = 0; y < plain->height; ++y)
        for (int x = 0; x < plain->width; ++x)
            if (At(plain.get(), x, y) == kRed) {
                ++inside;
                EXPECT_EQ(At(ring.get(), x + 2, y + 2), 0u) << x << "," << y;
            }
    ASSERT_GT(inside, 0);
    EXPECT_GT(Count(ring.get(), kRed), 20) << "the ring has the text colour";

    // With the outline on, a border of 5 must change nothing: the size stays, no blue appears and
    // the bytes are the same.
    mText->BorderOn = 1;
    mText->Border = 5;
    Block both = Make();
    ASSERT_TRUE(both);
    EXPECT_EQ(both->width, ring->width) << "the outline's margins";
    EXPECT_EQ(Count(both.get(), kBlue), 0);
    EXPECT_EQ(std::memcmp(both->pixels, ring->pixels, sizeof(Pixel) * ring->width * ring->height), 0);
}

TEST_F(TextBlockTest, BorderRimsTheLettersWhichStayOnTop)
{
    Block plain = Make();
    mText->BorderOn = 1;
    mText->Border = 3;
    Block rim = Make();
    ASSERT_TRUE(plain && rim);
    EXPECT_EQ(rim->width, plain->width + 6);
    EXPECT_GT(Count(rim.get(), kBlue), 20);
    for (int y = 0; y < plain->height; ++y)
        for (int x = 0; x < plain->width; ++x)
            if (At(plain.get(), x, y) == kRed) {
                // The letter lies 3 pixels in from the rim's edge and is painted over the border,
                // not hidden by it.
                EXPECT_EQ(At(rim.get(), x + 3, y + 3), kRed);
            }
}

TEST_F(TextBlockTest, GlowFillsOnlyWhatIsTransparent)
{
    mText->BorderOn = 1;
    mText->Border = 2;
    Block rim = Make();
    mText->GlowOn = 1;
    mText->Glow = 4;
    Block glow = Make();
    ASSERT_TRUE(rim && glow);
    // The glow's margin of 4 on each side comes on top of the border's own.
    ASSERT_EQ(glow->width, rim->width + 8);
    int halo = 0;
    for (int y = 0; y < glow->height; ++y)
        for (int x = 0; x < glow->width; ++x) {
            Pixel const g = At(glow.get(), x, y);
            int const rx = x - 4, ry = y - 4;
            bool const inRim = rx >= 0 && ry >= 0 && rx < rim->width && ry < rim->height;
            // Outside the rim's block a pixel counts as clear, so the glow's margin goes through
            // the same checks as the inside.
            Pixel const r = inRim ? At(rim.get(), rx, ry) : 0;
            if (nPixel::Alpha(r) == 255) {
                EXPECT_EQ(g, r) << "opaque pixels keep their colour";
            } else if (nPixel::Green(g) > nPixel::Green(r)) {
                ++halo;
            }
            EXPECT_GE(nPixel::Alpha(g), nPixel::Alpha(r));
        }
    EXPECT_GT(halo, 50);

    // Glow 0 adds neither margin nor halo.
    mText->Glow = 0;
    Block none = Make();
    ASSERT_TRUE(none);
    EXPECT_EQ(std::memcmp(none->pixels, rim->pixels, sizeof(Pixel) * rim->width * rim->height), 0);
}

TEST_F(TextBlockTest, NegativeWidthsGiveNoMarginAndHugeOnesNoBlock)
{
    Block plain = Make();
    ASSERT_TRUE(plain);
    // Zero switches an effect off, while a negative width leaves it on and must act as no margin.
    // Twice 2000000000 is more than a 32-bit int can hold; in the last case each width fits, but
    // their sum of 3000000000 does not.
    struct Case {
        int outline, border, smooth, glow;
        bool made;
    } const cases[] = {
        {-5, 0, 0, 0, true},
        {0, -7, 0, 0, true},
        {0, 0, -3, -9, true},
        {2000000000, 0, 0, 0, false},
        {0, 0, 0, 2000000000, false},
        {0, 0, 1500000000, 1500000000, false},
    };
    for (Case const& c : cases) {
        mText->OutlineOn = c.outline != 0;
        mText->Outline = c.outline;
        mText->BorderOn = c.border != 0;
        mText->Border = c.border;
        mText->SmoothOn = c.smooth != 0;
        mText->Smooth = c.smooth;
        mText->GlowOn = c.glow != 0;
        mText->Glow = c.glow;
        Block b = Make();
        EXPECT_EQ(static_cast<bool>(b), c.made) << c.outline << " " << c.border << " " << c.smooth << " " << c.glow;
        if (b && c.made) {
            EXPECT_EQ(b->width, plain->width);
            EXPECT_EQ(b->height, plain->height);
        }
    }
}

TEST_F(TextBlockTest, TextTooLargeForAnyBlockMakesNone)
{
    // The letter itself is too large here, with no margin adding to it.
    mText->Size = 1.0e6;
    EXPECT_FALSE(Make());

}

TEST_F(TextBlockTest, CentredBlockWidensForTheSubPixelOffset)
{
    double fx = 0, fy = 0;
    Block whole(text_CreateBlock(mText, kRed, TextGlyphs("I"), &fx, &fy, kTextBlockCentred, 1.0));
    double hx = 0.5, hy = 0.5;
    Block half(text_CreateBlock(mText, kRed, TextGlyphs("I"), &hx, &hy, kTextBlockCentred, 1.0));
    ASSERT_TRUE(whole && half);
    // Shifting by half a pixel spreads the letter over one more column and row. Both calls hand
    // back the same offsets, so the half pixel is in the image and not in what is returned.
    EXPECT_EQ(half->width, whole->width + 1);
    EXPECT_EQ(half->height, whole->height + 1);
    EXPECT_EQ(hx, fx);
    EXPECT_EQ(hy, fy);
    // Nothing without glyphs.
    double zx = 0, zy = 0;
    EXPECT_EQ(text_CreateBlock(mText, kRed, cArray<int>(), &zx, &zy, kTextBlockCentred, 1.0), nullptr);
}

TEST_F(TextBlockTest, MaskPathAddsOpacityPerPassAndMarksTheDirtyArea)
{
    mText->OpacityOn = 1;
    mText->Opacity = 50;
    mText->MaskDirty = 0;
    maskblock_clear(mMask, 0);
    int const x = 60, y = 90;
    cgDrawCharTC(&mCtx, x, y, 'I');
    int peak = 0;
    for (int i = 0; i < W * H; ++i)
        peak = std::max<int>(peak, mMask->samples[i]);
    // Mask samples have 16 bits. Half of 65535 is cut to 32767, a second pass adds up to 65534,
    // and a third would reach 98301 but stops at 65535.
    EXPECT_EQ(peak, 32767);
    ASSERT_EQ(mText->MaskDirty, 1);
    EXPECT_LE(mText->DirtyX0, x + 8);
    EXPECT_LT(mText->DirtyY1, y + 2);
    cgDrawCharTC(&mCtx, x, y, 'I');
    peak = 0;
    for (int i = 0; i < W * H; ++i)
        peak = std::max<int>(peak, mMask->samples[i]);
    EXPECT_EQ(peak, 65534);
    cgDrawCharTC(&mCtx, x, y, 'I');
    peak = 0;
    for (int i = 0; i < W * H; ++i)
        peak = std::max<int>(peak, mMask->samples[i]);
    EXPECT_EQ(peak, 65535);

    // Far outside the page nothing is drawn.
    maskblock_clear(mMask, 0);
    cgDrawCharTC(&mCtx, -500, -500, 'I');
    cgDrawCharTC(&mCtx, 5000, 90, 'I');
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(mMask->samples[i], 0);
}

TEST_F(TextBlockTest, PreviewLeavesThePageAsItWas)
{
    // Page and undo copy get the same colour, so restoring the page from either gives what was
    // there before.
    rgbablock_clear(mImage, nPixel::Make(255, 10, 20, 30));
    rgbablock_clear(mUndo, nPixel::Make(255, 10, 20, 30));
    int shown = 0;
    mCtx.PreviewChangeCB = [](ToolContext*, int, int, int, int) {};
    FaitPreviewScreen(mText, &mCtx, TextGlyphs("Hi"));
    for (int i = 0; i < W * H; ++i)
        shown += mImage->pixels[i] != nPixel::Make(255, 10, 20, 30);
    EXPECT_EQ(shown, 0);
    // Shows that the preview did run; without this, an untouched page would prove nothing.
    EXPECT_GT(mText->PreviewTime, 0.0);
}
